// The system's preferred locales as SDL reports them from the environment.
#include "engine/localization/preferred_locales.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Replaces the locale variables for one test and puts the old values back.
class LocaleEnvironment {
public:
    // All four variables get the same value, so the result does not depend on which of them is
    // consulted first.
    explicit LocaleEnvironment(const char* value) {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            // The old value is copied into a string before setenv, which may invalidate the
            // pointer getenv returned. A variable that was not set gets no entry.
            if (const char* old = std::getenv(name)) _old[name] = old;
            ::setenv(name, value, 1);
        }
    }
    ~LocaleEnvironment() {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            // A missing entry means the variable did not exist, so it is removed again rather than
            // left set to an empty string.
            if (auto it = _old.find(name); it != _old.end()) {
                ::setenv(name, it->second.c_str(), 1);
            } else {
                ::unsetenv(name);
            }
        }
    }
    // A copy would restore the variables a second time, possibly in the middle of another test.
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

private:
    std::map<std::string, std::string> _old;
};

TEST(PreferredLocales, TheSystemSourceReadsTheUsersLocaleWithItsCountry) {
    LocaleEnvironment russian("ru_RU.UTF-8");
    const auto locales = eng::SystemPreferredLocales();
    ASSERT_FALSE(locales.empty());
    // "ru_RU.UTF-8" is split into language "ru" and country "RU", and the encoding is dropped.
    EXPECT_EQ(locales.front(), (eng::PreferredLocale{"ru", "RU"}));
}

TEST(PreferredLocales, AFixedSourceAnswersItsListEveryTime) {
    const auto source = eng::FixedLocales({{"pt", "BR"}, {"en", ""}});
    const std::vector<eng::PreferredLocale> expected = {{"pt", "BR"}, {"en", ""}};
    EXPECT_EQ(source(), expected);
    EXPECT_EQ(source(), expected);
}

}  // namespace
