// The URL opener: what it records, what it refuses and how it says so.
#include "engine/platform/url_opener.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/support/log_capture.h"

namespace {

TEST(UrlOpener, RecordsAnAcceptedAddressAndRefusesAnotherWithALoggedErrorNamingItAndWhy) {
    dwtest::LogCapture log;
    eng::UrlOpener opener({"store.example"}, eng::UrlOpenMode::RecordOnly);

    EXPECT_TRUE(opener.Open("https://store.example/apps/duelwise"));
    EXPECT_FALSE(opener.Open("http://store.example/apps/duelwise"));
    // Written out raw, the newline would start a second log line that looks like a genuine entry.
    EXPECT_FALSE(opener.Open("https://evil.example/\n[Error] forged"));

    ASSERT_EQ(opener.Opened().size(), 1u);
    EXPECT_EQ(opener.Opened().front(), "https://store.example/apps/duelwise");
    const auto errors = log.OfType(eng::LogType::Error);
    // Two refusals, two errors; the accepted address logs none. ASSERT stops here if the count is
    // off, since the lines below index both entries.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].condition,
              "[UrlOpener] Refused to open 'http://store.example/apps/duelwise': the address must be an https "
              "address (\"https://...\")");
    // The hostile address reaches the log on one line, its control byte escaped.
    EXPECT_NE(errors[1].condition.find("'https://evil.example/\\x0A[Error] forged'"), std::string::npos)
        << errors[1].condition;
    EXPECT_EQ(errors[1].condition.find('\n'), std::string::npos);
}

TEST(UrlOpener, KeepsTheNewestAcceptedAddressesOnly) {
    eng::UrlOpener opener({"store.example"}, eng::UrlOpenMode::RecordOnly);
    // Numbers the addresses from 0 to kRecordCapacity + 2, three more than fit. The oldest three,
    // 0, 1 and 2, must have made room, which leaves 3 at the front and the last one opened at the
    // back.
    for (std::size_t i = 0; i < eng::UrlOpener::kRecordCapacity + 3; ++i) {
        ASSERT_TRUE(opener.Open("https://store.example/" + std::to_string(i)));
    }
    ASSERT_EQ(opener.Opened().size(), eng::UrlOpener::kRecordCapacity);
    EXPECT_EQ(opener.Opened().front(), "https://store.example/3");
    EXPECT_EQ(opener.Opened().back(), "https://store.example/" + std::to_string(eng::UrlOpener::kRecordCapacity + 2));
}

TEST(UrlOpener, RefusesToBeMadeWithAHostTheCheckWouldNotTakeNamingIt) {
    try {
        // The first host is good and the second is a whole address, so the message must point at
        // index 1, counted from 0. The constructor throws, so no opener with a half-valid list
        // comes to exist.
        eng::UrlOpener opener({"store.example", "https://evil.example"}, eng::UrlOpenMode::RecordOnly);
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("allowedHosts[1] 'https://evil.example' may hold only letters"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
