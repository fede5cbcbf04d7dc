// The localization service: the fallback chain and its warnings, the language chosen from
// the preferred locales, forcing a language, reloads and the change notification.
#include "engine/localization/localization.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/content/temp_content_dir.h"
#include "engine/exceptions.h"
#include "engine/support/log_capture.h"

namespace {

using eng::Localization;
using eng::PreferredLocale;

const std::string kTable =
    "Key,en,ru,pt-BR\n"
    "STR_PLAY,PLAY,ИГРАТЬ,JOGAR\n"
    "STR_BUY,BUY,,COMPRAR\n"
    "STR_SECRET,,,\n"
    "key_Q1,Question?,Вопрос?,Pergunta?\n";

class LocalizationTest : public ::testing::Test {
protected:
    // A service whose system prefers `locales`; they may be changed between loads.
    Localization& Service(std::vector<PreferredLocale> locales = {}) {
        // The service gets a function that reads this member, not a fixed list, so a test can
        // assign to preferred and the next Load sees it.
        preferred = std::move(locales);
        service.emplace([this] { return preferred; });
        return *service;
    }
    std::string Write(const std::string& text, const std::string& name = "localization/terms.csv") {
        return content.Write(name, text);
    }
    std::vector<std::string> Warnings() const {
        std::vector<std::string> out;
        for (const auto& m : log.OfType(eng::LogType::Warning)) out.push_back(m.condition);
        return out;
    }

    // Members are destroyed in reverse order, so the service goes first, before the locale list it
    // reads and the log and directory around it.
    testing_content::TempContentDir content;
    dwtest::LogCapture log;
    std::vector<PreferredLocale> preferred;
    std::optional<Localization> service;
};

TEST_F(LocalizationTest, ServesTheTermNamesInTableOrderAndTheLanguagesInColumnOrder) {
    auto& l = Service({{"ru", "RU"}});
    l.Load(Write(kTable));

    EXPECT_EQ(l.TermNames(), (std::vector<std::string>{"STR_PLAY", "STR_BUY", "STR_SECRET", "key_Q1"}));
    EXPECT_EQ(l.Languages(), (std::vector<std::string>{"en", "ru", "pt-BR"}));
    EXPECT_EQ(l.CurrentLanguage(), "ru");
    EXPECT_EQ(l.Translate("STR_PLAY"), "ИГРАТЬ");
    EXPECT_FALSE(l.IsLanguageForced());
}

TEST_F(LocalizationTest, FallsBackToEnglishThenToTheTermNameWarningOncePerTerm) {
    auto& l = Service({{"ru", ""}});
    const std::string file = Write(kTable);
    l.Load(file);

    // Two rounds make six fallbacks in all, but the second must add no warnings, which leaves one
    // for each of three terms.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(l.Translate("STR_BUY"), "BUY") << "no Russian text";
        EXPECT_EQ(l.Translate("STR_SECRET"), "STR_SECRET") << "no text at all";
        EXPECT_EQ(l.Translate("STR_UNKNOWN"), "STR_UNKNOWN") << "not in the table";
        EXPECT_EQ(l.Translate("STR_PLAY"), "ИГРАТЬ");
    }

    const auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0], "Localization: term \"STR_BUY\" has no \"ru\" text (" + file +
                               " line 3); showing the English one");
    EXPECT_EQ(warnings[1], "Localization: term \"STR_SECRET\" has no \"ru\" or English text (" + file +
                               " line 4); showing its name");
    EXPECT_EQ(warnings[2], "Localization: term \"STR_UNKNOWN\" is not in " + file + "; showing its name (add a row for it)");
}

TEST_F(LocalizationTest, AnEnglishUserGetsTheTermNameWhereEnglishIsMissing) {
    auto& l = Service({{"en", "GB"}});
    l.Load(Write(kTable));
    EXPECT_EQ(l.CurrentLanguage(), "en");
    EXPECT_EQ(l.Translate("STR_BUY"), "BUY");
    EXPECT_EQ(l.Translate("STR_SECRET"), "STR_SECRET");
    EXPECT_EQ(Warnings().size(), 1u);
}

TEST_F(LocalizationTest, TheWarningsComeAgainAfterTheLanguageChanges) {
    auto& l = Service({{"ru", ""}});
    l.Load(Write(kTable));
    l.Translate("STR_SECRET");
    // The language change starts the once-per-term warnings over, so STR_SECRET warns once under
    // ru and once under pt-BR; the third call is a repeat.
    l.ForceLanguage("pt-BR");
    l.Translate("STR_SECRET");
    l.Translate("STR_SECRET");
    EXPECT_EQ(Warnings().size(), 2u);
}

TEST_F(LocalizationTest, BeforeALoadTranslateShowsTheTermNameAndSaysWhatToDo) {
    auto& l = Service();
    EXPECT_FALSE(l.IsLoaded());
    EXPECT_EQ(l.CurrentLanguage(), "");
    EXPECT_EQ(l.Translate("STR_PLAY"), "STR_PLAY");
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("call Localization::Load"), std::string::npos) << Warnings()[0];
}

TEST_F(LocalizationTest, TheLanguageFollowsThePreferredLocalesOfEachLoad) {
    auto& l = Service({{"de", "DE"}});
    const std::string file = Write(kTable);
    l.Load(file);
    EXPECT_EQ(l.CurrentLanguage(), "en") << "no German column";

    // Changing the list does nothing by itself; the Load below picks it up. pt-PT comes first and
    // takes the pt-BR column, ahead of an exact ru.
    preferred = {{"pt", "PT"}, {"ru", "RU"}};
    l.Load(file);
    EXPECT_EQ(l.CurrentLanguage(), "pt-BR");
    EXPECT_EQ(l.Translate("STR_PLAY"), "JOGAR");
}

TEST_F(LocalizationTest, AForcedLanguageWinsOverThePreferredLocalesUntilTheSystemsIsAskedForAgain) {
    auto& l = Service({{"ru", ""}});
    const std::string file = Write(kTable);
    l.Load(file);

    // The code is matched in its canonical form, so PT_br finds the pt-BR column.
    l.ForceLanguage("PT_br");
    EXPECT_EQ(l.CurrentLanguage(), "pt-BR");
    EXPECT_TRUE(l.IsLanguageForced());
    l.Load(file);
    EXPECT_EQ(l.CurrentLanguage(), "pt-BR") << "kept across a reload";

    l.UseSystemLanguage();
    EXPECT_EQ(l.CurrentLanguage(), "ru");
    EXPECT_FALSE(l.IsLanguageForced());
}

TEST_F(LocalizationTest, AForcedLanguageTheNewTableLacksGivesWayToTheSystemsWithAWarning) {
    auto& l = Service({{"ru", ""}});
    l.Load(Write(kTable));
    l.ForceLanguage("pt-BR");

    l.Load(Write("Key,en,ru\nSTR_PLAY,PLAY,ИГРАТЬ\n", "localization/other.csv"));

    EXPECT_EQ(l.CurrentLanguage(), "ru");
    // The forced choice is dropped, so the service follows the preferred locales from here on.
    EXPECT_FALSE(l.IsLanguageForced());
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("forced language \"pt-BR\""), std::string::npos) << Warnings()[0];
}

TEST_F(LocalizationTest, ForcingALanguageTheTableLacksIsRefusedWithTheLanguagesItHas) {
    auto& l = Service();
    // There are two kinds of refusal: without a table the call comes at the wrong moment, an
    // InvalidOperationException; with one, a code the table lacks is a bad argument,
    // std::invalid_argument.
    EXPECT_THROW(l.ForceLanguage("ru"), eng::InvalidOperationException) << "no table loaded";
    l.Load(Write(kTable));

    for (const char* code : {"de", "English", ""}) {
        try {
            l.ForceLanguage(code);
            FAIL() << "no error for " << code;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("use one of en, ru, pt-BR or add a column"), std::string::npos)
                << e.what();
        }
    }
    EXPECT_EQ(l.CurrentLanguage(), "en");
}

TEST_F(LocalizationTest, AnOverrideFromOutsideWarnsAboutAnUnknownCodeAndKeepsTheLanguage) {
    auto& l = Service({{"ru", ""}});
    l.Load(Write(kTable));

    // Answers an unknown code with false and a warning where ForceLanguage throws; the second
    // argument names the source of the request in that warning.
    EXPECT_FALSE(l.TryForceLanguage("de", "--language"));
    EXPECT_EQ(l.CurrentLanguage(), "ru");
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("--language asks for language \"de\""), std::string::npos) << Warnings()[0];

    EXPECT_TRUE(l.TryForceLanguage("en", "--language"));
    EXPECT_EQ(l.CurrentLanguage(), "en");
}

// Sets the variable for one test and puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        // Copied into a string, because the pointer from getenv may stop being valid once setenv
        // changes the variable. An unset variable leaves _old without a value, which differs from
        // holding an empty text.
        if (const char* old = std::getenv(name)) _old = old;
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // Removes the variable if it was not set before; setting it to an empty text would leave it
    // defined.
    ~ScopedEnvironment() {
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Keeps the pointer, not the text, so the name must outlive this object; the tests pass a
    // constant of Localization.
    const char* _name;
    std::optional<std::string> _old;
};

TEST_F(LocalizationTest, TheEnvironmentVariableForcesItsLanguageWhenSet) {
    auto& l = Service({{"en", ""}});
    l.Load(Write(kTable));
    {
        // Each block's change is undone at its closing brace, so the next starts from the
        // surrounding environment. nullptr removes the variable, in case the shell running the
        // tests has it set.
        ScopedEnvironment unset(Localization::kLanguageVariable, nullptr);
        EXPECT_FALSE(l.ForceLanguageFromEnvironment());
    }
    {
        // An empty value counts as not set: no language is forced and no warning is written.
        ScopedEnvironment empty(Localization::kLanguageVariable, "");
        EXPECT_FALSE(l.ForceLanguageFromEnvironment());
    }
    EXPECT_TRUE(Warnings().empty());
    {
        ScopedEnvironment unknown(Localization::kLanguageVariable, "xx");
        EXPECT_FALSE(l.ForceLanguageFromEnvironment());
        ASSERT_EQ(Warnings().size(), 1u);
        EXPECT_NE(Warnings()[0].find("DUELWISE_LANGUAGE asks for language \"xx\""), std::string::npos);
    }
    ScopedEnvironment russian(Localization::kLanguageVariable, "ru");
    EXPECT_TRUE(l.ForceLanguageFromEnvironment());
    EXPECT_EQ(l.CurrentLanguage(), "ru");
}

TEST_F(LocalizationTest, AFailedLoadKeepsTheTableAndLanguageServedBefore) {
    auto& l = Service({{"ru", ""}});
    l.Load(Write(kTable));
    const std::string broken = Write("Key,en,ru\nSTR_PLAY,PLAY\n", "localization/broken.csv");

    try {
        l.Load(broken);
        FAIL() << "no error";
    } catch (const eng::ContentError& e) {
        EXPECT_EQ(std::string(e.what()), broken + ": line 2: 2 fields where the header has 3 (Key, en, ru); a text "
                                                  "with a comma or a line break must be in double quotes");
    }
    // Load must not replace the old table until the new one has been read in full, or this text
    // and the four terms would be gone.
    EXPECT_EQ(l.Translate("STR_PLAY"), "ИГРАТЬ");
    EXPECT_EQ(l.TermNames().size(), 4u);
}

TEST_F(LocalizationTest, TheChangeNotificationTellsTheLanguageAfterEveryLoadAndEveryLanguageChange) {
    auto& l = Service({{"ru", ""}});
    std::vector<std::string> heard;
    auto subscription = l.OnChanged().Subscribe([&](const std::string& code) { heard.push_back(code); });
    const std::string file = Write(kTable);

    // A load is announced even when the language stays the same, so these two give two ru entries.
    l.Load(file);
    l.Load(file);
    l.ForceLanguage("ru");  // the language it already has: nothing changes
    l.ForceLanguage("en");
    l.UseSystemLanguage();

    EXPECT_EQ(heard, (std::vector<std::string>{"ru", "ru", "en", "ru"}));
    // The service belongs to the fixture and outlives heard, which the callback writes to, so the
    // subscription ends while heard still exists.
    subscription.Dispose();
}

TEST_F(LocalizationTest, TheDefaultTableLiesUnderTheContentRoot) {
    EXPECT_EQ(Localization::DefaultTablePath(), content.Root() / "localization/terms.csv");
}

// A missing source is refused at construction and not at the first Load, when the service would
// ask it for the locales.
TEST(LocalizationSetup, ALocaleSourceIsRequired) {
    EXPECT_THROW(Localization(eng::LocaleSource{}), eng::ArgumentNullException);
}

}  // namespace
