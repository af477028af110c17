/*
 * Converts text between UTF-8 and UTF-16 both ways, for valid and for broken input.
 */
#include "engine/device/Utf16.h"

#include <gtest/gtest.h>

using namespace furrow;

TEST(Utf16, EveryPlaneSurvivesTheRoundTrip) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    // The null case gives its length of 3, or the string would end at the null.
    const Case cases[] = {
        {"Furrowdale", u"Furrowdale"},
        {"dä€", u"d\u00e4\u20ac"},
        {"🚜", u"\xD83D\xDE9C"}, // outside the basic plane: a surrogate pair
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16);
        EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8);
    }
}

TEST(Utf16, BrokenInputBecomesReplacementCharacters) {
    // The literal is split because b is a hex digit and would join the \xff escape.
    EXPECT_EQ(utf8ToUtf16("a\xff"
                          "b"),
              u"a\uFFFDb");
    // Each of the three stray bytes gets its own replacement character.
    EXPECT_EQ(utf8ToUtf16("\xF0\x9F\x9A"), u"\uFFFD\uFFFD\uFFFD");                       // cut short
    EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xD83D)) + u"x"), "\xEF\xBF\xBDx"); // lone high
    EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xDE9C))), "\xEF\xBF\xBD");         // lone low
}
