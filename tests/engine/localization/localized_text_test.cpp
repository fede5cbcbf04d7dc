// A label showing a term: translated when enabled, again when the language changes, and
// the term itself when no localization is alive.
#include "engine/localization/localized_text.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/localization/localization.h"
#include "../render/temp_dir.h"
#include "engine/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "../ui/ui_fixture.h"

namespace {

// The fixture creates no localization of its own, so each test decides whether one is alive when
// the term is set.
class LocalizedTextTest : public dwtest::UiFixture {
protected:
    LocalizedTextTest() {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a test loads it.
        std::ofstream(dir / "terms.csv") << "Key,en,ru\nSTR_BUY,BUY,КУПИТЬ\n";
        label = &eng::SceneObject::Create("Caption").AddComponent<eng::ui::Label>();
    }
    eng::LocalizedText& Show(const char* term) {
        auto& text = label->GameObject().AddComponent<eng::LocalizedText>();
        text.SetTerm(term);
        return text;
    }
    dwtest::TempDir dir;
    eng::ui::Label* label = nullptr;
};

TEST_F(LocalizedTextTest, TheTermShowsInTheCurrentLanguageAndFollowsItsChanges) {
    eng::Localization texts(eng::FixedLocales({{"en", ""}}));
    texts.Load(dir / "terms.csv");
    Show("STR_BUY");
    EXPECT_EQ(label->Text(), "BUY");
    texts.ForceLanguage("ru");
    EXPECT_EQ(label->Text(), "КУПИТЬ");
    // While the object is inactive the language goes back to English, so the label keeps the
    // Russian text until it is enabled again.
    label->GameObject().SetActive(false);
    texts.ForceLanguage("en");
    EXPECT_EQ(label->Text(), "КУПИТЬ") << "a disabled label is left alone";
    label->GameObject().SetActive(true);
    EXPECT_EQ(label->Text(), "BUY") << "and catches up when enabled";
}

TEST_F(LocalizedTextTest, WithoutALocalizationTheTermItselfShows) {
    // A localization left alive by another test would translate the term and make the check below
    // meaningless, so the test stops here.
    ASSERT_EQ(eng::Localization::TryCurrent(), nullptr);
    Show("STR_BUY");
    EXPECT_EQ(label->Text(), "STR_BUY");
}

}  // namespace
