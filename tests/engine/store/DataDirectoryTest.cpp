/*
 * Fixes the order in which dataDirectory picks its folder, using a table of made-up environments
 * passed as values, so the real environment plays no part.
 */
#include "engine/store/DataDirectory.h"

#include <gtest/gtest.h>

using namespace furrow;

TEST(DataDirectory, OverrideThenXdgThenPreferenceFolderThenHome) {
    struct Case {
        const char* override;
        // Filled in the order XDG data folder, home, preference folder.
        DataDirectoryEnv env;
        const char* expected;
    } cases[] = {
        {"/tmp/mine", {"/xdg", "/home/ann", ""}, "/tmp/mine"},
        {"relative/dir", {"/xdg", "/home/ann", ""}, "relative/dir"},
        {"", {"/xdg", "/home/ann", ""}, "/xdg/furrowdale"},
        {"", {"", "/home/ann", ""}, "/home/ann/.local/share/furrowdale"},
        {"", {"not/absolute", "/home/ann", ""}, "/home/ann/.local/share/furrowdale"},
        {"", {"", "", ""}, "furrowdale"},
        // SDL's preference folder (an Android app's internal storage) where XDG says nothing.
        {"", {"", "", "/data/user/0/com.furrowdale.game/files"}, "/data/user/0/com.furrowdale.game/files"},
        {"", {"not/absolute", "/home/ann", "/pref"}, "/pref"},
        {"", {"/xdg", "/home/ann", "/pref"}, "/xdg/furrowdale"},
    };
    for (const auto& c : cases) {
        // A relative override is taken as given, but a relative XDG value is skipped. "furrowdale"
        // is appended to the XDG folder, while the preference folder is used unchanged.
        EXPECT_EQ(dataDirectory(c.override, c.env), std::filesystem::path(c.expected))
            << "override '" << c.override << "' xdg '" << c.env.xdgDataHome << "' home '" << c.env.home
            << "'";
    }
    EXPECT_EQ(prefsFile("/data"), std::filesystem::path("/data/prefs.db"));
}
