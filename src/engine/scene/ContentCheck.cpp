/*
 * Checks the scene and template files of a content folder by preparing and building each one, and
 * returns the fault messages. Both steps add to the same list, which is stripped of repeats at the
 * end.
 */
#include "engine/scene/ContentCheck.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/scene/SceneFileSource.h"

#include <algorithm>
#include <unordered_set>

namespace furrow {

namespace fs = std::filesystem;

namespace {

// Names of the .json files under `dir` (relative, without the extension), sorted.
std::vector<std::string> jsonNames(const fs::path& dir, bool recursive) {
    std::vector<std::string> names;
    std::error_code ec;
    auto add = [&](const fs::directory_entry& e) {
        if (e.is_regular_file() && e.path().extension() == ".json") {
            // With templates as dir, templates/ui/panel.json becomes ui/panel.
            names.push_back(e.path().lexically_relative(dir).replace_extension().generic_string());
        }
    };
    if (recursive) {
        // With an error code in place of exceptions, a missing folder gives no names, and an error
        // on the way ends the walk with the names found so far.
        for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            add(*it);
        }
    } else {
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            add(*it);
        }
    }
    // Directory order is unspecified, so sorting keeps the report in the same order between runs.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

std::vector<std::string> checkContent(const fs::path& contentDir, World& scratch) {
    std::vector<std::string> faults;
    std::error_code ec;
    if (!fs::is_directory(contentDir / "scenes", ec)) {
        faults.push_back(ContentFiles::display(contentDir / "scenes") + ": missing folder");
        return faults;
    }
    const SceneFileSource source(contentDir);
    auto check = [&](const std::string& name, std::unique_ptr<PreparedScene> prepared) {
        // Null means there is nothing to build.
        if (prepared) {
            Scene scene(scratch, name); // never started: nothing in it runs
            source.build(*prepared, scene, faults);
        }
    };
    for (const auto& name : jsonNames(contentDir / "scenes", false)) {
        check(name, source.prepare(name, faults));
    }
    for (const auto& name : jsonNames(contentDir / "templates", true)) {
        check(name, source.prepareTemplate(name, faults));
    }
    // A template's own fault shows up for every scene that uses it; once is enough.
    std::unordered_set<std::string> seen;
    // insert() fails for a message already seen, so the first one stays in its place.
    std::erase_if(faults, [&](const std::string& f) { return !seen.insert(f).second; });
    return faults;
}

} // namespace furrow
