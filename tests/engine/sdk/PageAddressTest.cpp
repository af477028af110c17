/*
 * Pins down which addresses count as openable pages. isPageAddress judges the form of an address
 * and gives a reason when it refuses; isAllowedPage additionally demands an exact match with a
 * configured list.
 */
#include "engine/sdk/PageAddress.h"

#include <gtest/gtest.h>

using namespace furrow;

TEST(PageAddress, OnlyPlainHttpsAddresses) {
    struct Case {
        const char* address;
        bool ok;
    };
    // Several rows differ in one detail to mark a boundary. Port 65535 passes while 0 and 99999
    // fail. An ampersand passes after the question mark, as in "?q=a&hl=en", but fails in the
    // path, as in "/a&b". The scheme is matched in lower case only, and spaces, control characters
    // and shell characters such as ; | ` and $( are refused.
    const Case cases[] = {
        {"https://store.example.com/apps/furrowdale", true},
        {"https://example.com", true},
        {"https://example.com:8443/a?b=c#d", true},
        {"http://example.com/", false},
        {"HTTPS://example.com/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://user@example.com/", false},
        {"https://-bad.example.com/", false},
        {"https://example.com:/", false},
        {"https://example.com:99999999/", false},
        {"https://example.com:99999/", false},
        {"https://example.com:0/", false},
        {"https://example.com:65535/", true},
        {"https://example.com/search?q=a&hl=en", true},
        {"https://example.com/a%20b", true},
        {"https://example.com/$(reboot)", false},
        {"https://example.com/a;b", false},
        {"https://example.com/a|b", false},
        {"https://example.com/a&b", false},
        {"https://example.com/`id`", false},
        {"https://example.com/a\tb", false},
        {"https://example.com/\x7f", false},
        {"https://example.com/a b", false},
        {"https://example.com/\"quoted\"", false},
        {"https://example.com/\n", false},
        {" https://example.com/", false},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(isPageAddress(c.address, &why), c.ok) << c.address;
        // A reason must be given exactly when the address is refused. why is new for each case, so
        // an earlier reason cannot satisfy this.
        EXPECT_EQ(why.empty(), c.ok) << c.address;
    }
}

TEST(PageAddress, AllowedMeansExactlyOneOfTheConfiguredPages) {
    std::vector<std::string> allowed = {"https://store.example.com/apps/furrowdale"};
    std::string why;
    EXPECT_TRUE(isAllowedPage("https://store.example.com/apps/furrowdale", allowed));
    // One trailing slash is enough to differ, since addresses are compared as written and not
    // normalized.
    EXPECT_FALSE(isAllowedPage("https://store.example.com/apps/furrowdale/", allowed, &why));
    EXPECT_EQ(why, "not one of the configured pages");
    EXPECT_FALSE(isAllowedPage("https://store.example.com/apps/other", allowed));
    // Being on the list does not help an http address: the form check applies as well.
    EXPECT_FALSE(isAllowedPage("http://store.example.com/apps/furrowdale",
                               {"http://store.example.com/apps/furrowdale"}));
}
