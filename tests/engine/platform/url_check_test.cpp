// Which addresses the game may send the player to, as one table per check.
#include "engine/platform/url_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two hosts, so that a match on the second entry is checked as well as one on the first. The rows
// below treat them as whole names: 'sub.store.example' and 'evilstore.example' are both refused
// although each ends in 'store.example'.
const std::vector<std::string> kHosts{"store.example", "apps.duelwise.example"};

// One row of either table below. In the host table the url field holds a bare host name instead of
// an address, so the same struct serves both checks.
struct UrlCase {
    const char* url;
    const char* refusal;  // a part of the reason, or null when the address may be opened
};

TEST(WhyUrlRefused, OpensHttpsPagesOnTheConfiguredHostsAndRefusesEverythingElseWithItsReason) {
    const UrlCase cases[] = {
        {"https://store.example/apps/duelwise", nullptr},
        {"https://store.example", nullptr},
        {"https://apps.duelwise.example/details?id=duelwise&ref=rate#top", nullptr},
        {"HTTPS://Store.Example/apps/duelwise", nullptr},  // scheme and host ignore case
        {"https://store.example/a%20b", nullptr},
        {"", "is empty"},
        {"http://store.example/apps/duelwise", "must be an https address"},
        {"store.example/apps/duelwise", "must be an https address"},
        {"javascript:alert(1)", "must be an https address"},
        {"file:///etc/passwd", "must be an https address"},
        {"https://", "has no host"},
        {"https:///apps", "has no host"},
        {"https://evil.example/apps", "is on host 'evil.example', which is not an allowed host"},
        {"https://store.example.evil.example/", "not an allowed host"},  // no suffix tricks
        {"https://evilstore.example/", "not an allowed host"},
        {"https://sub.store.example/", "not an allowed host"},  // exact hosts only
        {"https://store.example@evil.example/", "must not hold a user name"},
        {"https://user:pw@store.example/", "must not hold a user name"},
        {"https://store.example:8443/apps", "must not name a port"},
        {"https://[::1]/apps", "must not name a port"},
        {"https://store.example/a b", "holds a character an address may not hold"},
        {"https://store.example/a\\@evil.example", "holds a character"},
        {"https://store.example/\"quoted\"", "holds a character"},
        {"https://store.example/a\nb", "holds a character"},
        {"https://store.example/caf\xC3\xA9", "holds a character"},
        {"https://store.example/100%", "'%' that is not followed by two hex digits"},
        {"https://store.example/%zz", "'%' that is not followed by two hex digits"},
    };
    for (const auto& c : cases) {
        const auto why = eng::WhyUrlRefused(c.url, kHosts);
        if (c.refusal == nullptr) {
            EXPECT_FALSE(why.has_value()) << c.url << ": " << why.value_or("");
        } else {
            // ASSERT and not EXPECT, because the next line dereferences the optional. It leaves
            // the whole test, so the rows after a failing one are not run.
            ASSERT_TRUE(why.has_value()) << c.url << " was accepted";
            EXPECT_NE(why->find(c.refusal), std::string::npos) << c.url << ": " << *why;
        }
    }
}

TEST(WhyUrlRefused, RefusesEveryAddressWhenNoHostIsConfiguredAndAnOverlongOne) {
    const auto none = eng::WhyUrlRefused("https://store.example/", {});
    ASSERT_TRUE(none.has_value());
    EXPECT_NE(none->find("none is configured"), std::string::npos) << *none;

    const std::string longest = "https://store.example/" + std::string(eng::kMaxUrlLength - 22, 'a');
    ASSERT_EQ(longest.size(), eng::kMaxUrlLength);
    EXPECT_FALSE(eng::WhyUrlRefused(longest, kHosts).has_value());
    // One more letter gives the shortest address that is too long, so the two checks pin the
    // boundary from both sides.
    const auto tooLong = eng::WhyUrlRefused(longest + "a", kHosts);
    ASSERT_TRUE(tooLong.has_value());
    EXPECT_NE(tooLong->find("longer than 2048"), std::string::npos) << *tooLong;
}

TEST(WhyHostRefused, TakesLowerCaseHostNamesWithADotAndNamesTheMistakeOfAnyOther) {
    const UrlCase cases[] = {
        {"store.example", nullptr},
        {"apps.duelwise-games.example", nullptr},
        {"a1.b2", nullptr},
        {"", "must name a host"},
        {"localhost", "must be a full host name with a dot"},
        {"Store.example", "must be written in lower case"},
        {"https://store.example", "may hold only letters, digits"},
        {"store.example/apps", "may hold only letters, digits"},
        {"store.example:443", "may hold only letters, digits"},
        {"store..example", "has an empty part"},
        {"store.example.", "has an empty part"},
        {".store.example", "has an empty part"},
        {"-store.example", "starts or ends with '-'"},
        {"store-.example", "starts or ends with '-'"},
        {"store example.test", "may hold only letters"},
    };
    for (const auto& c : cases) {
        const auto why = eng::WhyHostRefused(c.url);
        if (c.refusal == nullptr) {
            EXPECT_FALSE(why.has_value()) << c.url << ": " << why.value_or("");
        } else {
            ASSERT_TRUE(why.has_value()) << "'" << c.url << "' was accepted";
            EXPECT_NE(why->find(c.refusal), std::string::npos) << c.url << ": " << *why;
        }
    }
    // DNS allows at most 63 characters between two dots, so 64 is the first length refused.
    // value_or turns an accepted host into an empty text, in which find gives npos, so the check
    // fails instead of reading an empty optional.
    EXPECT_NE(eng::WhyHostRefused(std::string(64, 'a') + ".example").value_or("").find("longer than 63"),
              std::string::npos);
}

TEST(PrintableUrl, EscapesControlAndNonAsciiBytesAndCutsOverlongText) {
    EXPECT_EQ(eng::PrintableUrl("https://store.example/"), "https://store.example/");
    // Each byte is escaped by itself as two upper-case hex digits: the newline becomes \x0A, the
    // escape byte \x1B, and the two UTF-8 bytes of one accented letter become \xC3 and \xA9. The
    // printable '[31m' stays as it is.
    EXPECT_EQ(eng::PrintableUrl("a\nb\x1b[31m\xC3\xA9"), "a\\x0Ab\\x1B[31m\\xC3\\xA9");
    // The dots come on top of the limit: 2053 letters are cut to 2048 and the result is 2051 long.
    EXPECT_EQ(eng::PrintableUrl(std::string(eng::kMaxUrlLength + 5, 'x')),
              std::string(eng::kMaxUrlLength, 'x') + "...");
}

}  // namespace
