/*
 * Checks that JSON input is refused with a message that says where and why, before deep nesting
 * can reach the parser. One test runs texts through the string entry point, the other goes through
 * files, including a missing one and a directory.
 */
#include "engine/core/JsonInput.h"
#include "support/TempDir.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace furrow;
using ::testing::HasSubstr;

namespace {

std::string nested(int levels, char open = '[', char close = ']') {
    return std::string(levels, open) + std::string(levels, close);
}

} // namespace

TEST(JsonInput, RefusesNestingBeyondTheLimitBeforeParsing) {
    struct Case {
        std::string text;
        std::string message; // empty: parses
    };
    // With a limit of 256 levels, the 257th opening bracket is the first one refused, hence column
    // 257. In the object case the outer brace is level 1 and the text before the array takes 5
    // columns, so the array's 256th bracket is level 257, at column 5 + 256 = 261.
    const std::vector<Case> cases = {
        {nested(kMaxJsonDepth), ""},
        {nested(kMaxJsonDepth + 1), "nested deeper than 256 levels at line 1, column 257"},
        {nested(100000), "nested deeper than 256 levels"},
        {"{\"a\":" + nested(300, '[', ']') + "}", "nested deeper than 256 levels at line 1, column 261"},
        // Brackets inside strings are text, escaped quotes included.
        {"[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]", ""},
        {"{\"x\": 1e999}", "malformed JSON: number overflow"},
        {"{\"x\": ", "malformed JSON at line 1, column 7"},
        {"", "malformed JSON at line 1, column 1"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto v = parseJsonInput(c.text, error);
        if (c.message.empty()) {
            // Just the first 40 characters go into the message, since the longest case is 200000
            // characters.
            EXPECT_TRUE(v) << c.text.substr(0, 40) << ": " << error;
        } else {
            EXPECT_FALSE(v) << c.text.substr(0, 40);
            EXPECT_THAT(error, HasSubstr(c.message)) << c.text.substr(0, 40);
        }
    }
}

TEST(JsonInput, FilesThatCannotBeReadSaySo) {
    testsupport::TempDir dir;
    // An object directly inside an object without a key is also a syntax error. Getting the
    // nesting message for this file shows that depth is checked first.
    std::ofstream(dir.path() / "deep.json") << nested(5000, '{', '}');
    std::ofstream(dir.path() / "fine.json") << R"({"a": [1, 2]})";
    std::string error;
    EXPECT_FALSE(readJsonInput(dir.path() / "missing.json", error));
    EXPECT_EQ(error, "missing file");
    // The directory exists but is no readable file, so it must not be reported as missing.
    EXPECT_FALSE(readJsonInput(dir.path(), error));
    EXPECT_EQ(error, "cannot be read");
    EXPECT_FALSE(readJsonInput(dir.path() / "deep.json", error));
    EXPECT_THAT(error, HasSubstr("nested deeper than"));
    auto fine = readJsonInput(dir.path() / "fine.json", error);
    ASSERT_TRUE(fine);
    EXPECT_EQ((*fine)["a"][1], 2);
}
