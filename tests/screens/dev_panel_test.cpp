/*
 * Builds a developer panel by hand from scene objects and presses its buttons to see what reaches
 * the contracts. PanelScene registers the data, game, config and quality contracts first, wires
 * the child buttons and the label into the panel's references, and only then switches the object
 * on so that Init finds everything in place. The tests then click through those same references
 * and read the result from the data, from the recorded events, from the fake quality manager or
 * from the driver.
 */
#include "screens/dev_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "contracts/gameplay/c_game.h"
#include "contracts/graphics/c_qm.h"
#include "contracts/managers/c_config.h"
#include "contracts/managers/c_data.h"
#include "core/app.h"
#include "core/modules.h"
#include "engine/platform/headless_driver.h"
#include "engine/rx/composite_disposable.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

using Nimbrel::GameGraphics::Quality;
using Nimbrel::HyperCasualTemplate::App;
using Nimbrel::HyperCasualTemplate::CGame;
using Nimbrel::HyperCasualTemplate::Gui::DevPanel;
using Nimbrel::HyperCasualTemplate::Managers::CConfig;
using Nimbrel::HyperCasualTemplate::Managers::CData;

namespace {

// A quality manager that only keeps its level.
class FakeQualityManager final : public Nimbrel::GameGraphics::IQualityManager {
public:
    // Inside this class the plain name Quality means the method below, so the enumeration has to
    // be written with its full namespace. Medium is the level the panel must show before the first
    // press.
    Nimbrel::GameGraphics::Quality level = Nimbrel::GameGraphics::Quality::Medium;
    Nimbrel::GameGraphics::Quality Quality() const override { return level; }
    const Nimbrel::GameGraphics::QualityData& CurrentQualityData() const override { return _data; }
    void InitManager() override {}
    void SetQuality(Nimbrel::GameGraphics::Quality quality) override { level = quality; }
    // The listener is dropped, so a label that changes after a press cannot owe it to a
    // notification from this manager.
    ListenerId AddQualityChangedListener(std::function<void()>) override { return 0; }
    void RemoveQualityChangedListener(ListenerId) override {}

private:
    Nimbrel::GameGraphics::QualityData _data;
};

// A developer panel with every button and its contracts, its Init run to the end.
struct PanelScene {
    // As the first member the driver is built before the scene objects and destroyed after all the
    // other members.
    eng::HeadlessDriver driver{eng::HeadlessConfig{}};
    std::shared_ptr<CData> data = std::make_shared<CData>();
    std::shared_ptr<CGame> game = std::make_shared<CGame>();
    std::shared_ptr<CConfig> config = std::make_shared<CConfig>();
    std::shared_ptr<Nimbrel::GameGraphics::CQM> qm = std::make_shared<Nimbrel::GameGraphics::CQM>();
    FakeQualityManager quality;
    eng::rx::DisposableBag bag;
    std::vector<bool> restarts;
    int resets = 0;
    eng::SceneObject& root = eng::SceneObject::Create("DevPanel");
    DevPanel* panel = nullptr;
    eng::ui::Label* qualityText = nullptr;

    PanelScene() {
        // The contract gets only the address of the fake, which stays a member of this scene, so
        // the tests can read its level directly.
        qm->QualityManager = &quality;
        bag.Add(App::Common().Register(data));
        bag.Add(App::Common().Register(game));
        bag.Add(App::Common().Register(config));
        // The quality contract goes into the container of all modules, while the three game
        // contracts above go into the app's common one.
        bag.Add(Corvane::Common::Modules::Modules::All().Register(qm));
        // Keeps the flag of each restart, so the vector gives both how many restarts came and
        // whether each asked for a new level template.
        bag.Add(game->RestartLevel.Subscribe([this](const bool& change) { restarts.push_back(change); }));
        bag.Add(data->ResetData.Subscribe([this](const eng::rx::Unit&) { ++resets; }));

        root.AddComponent<eng::RectTransform>();
        root.AddComponent<eng::ui::CanvasGroup>();
        panel = &root.AddComponent<DevPanel>();
        // Pairs each child's name with the panel reference it has to fill. The references are set
        // before the object is shown, since Init runs on that show.
        const std::pair<const char*, Nimbrel::Gui::ComponentRef<eng::ui::Button>*> buttons[] = {
            {"Previous", &panel->previousLevelButton}, {"Next", &panel->nextLevelButton},
            {"Money", &panel->addMoneyButton},         {"Reset", &panel->resetButton},
            {"Quality", &panel->qualityButton},
        };
        for (const auto& [name, ref] : buttons) {
            auto& child = eng::SceneObject::Create(name, &root);
            child.AddComponent<eng::RectTransform>();
            ref->Set(&child.AddComponent<eng::ui::Button>());
        }
        auto& text = eng::SceneObject::Create("QualityText", &root);
        text.AddComponent<eng::RectTransform>();
        qualityText = &text.AddComponent<eng::ui::Label>();
        panel->qualityText.Set(qualityText);
        // The first enable only marks the instance as made (a prefilled pool's); a show runs Init.
        root.SetActive(false);
        root.SetActive(true);
        // Init gets two frames to finish before a test touches the panel.
        driver.Step();
        driver.Step();
    }
    // Looks the button up from the panel's root and clicks it in code, with no pointer position
    // and no frame step, so a test can check the effect on the next line.
    void Press(const Nimbrel::Gui::ComponentRef<eng::ui::Button>& button) { button.Lookup(root)->Click(); }
};

}  // namespace

TEST(DevPanel, ItsLevelButtonsMoveTheStoredNumberThenRestartWithANewTemplate) {
    PanelScene scene;
    // The number goes from 0 to -1 on the first press, then through 0 to 1 on the two that follow,
    // and each of the three presses must add one restart.
    scene.data->CurrentLevelNumber = 0;
    scene.Press(scene.panel->previousLevelButton);
    EXPECT_EQ(scene.data->CurrentLevelNumber.Value(), -1) << "the panel does not bound the level number";
    scene.Press(scene.panel->nextLevelButton);
    scene.Press(scene.panel->nextLevelButton);
    EXPECT_EQ(scene.data->CurrentLevelNumber.Value(), 1);
    EXPECT_EQ(scene.restarts, (std::vector<bool>{true, true, true}));
}

TEST(DevPanel, AddMoneyAddsFiveHundred) {
    PanelScene scene;
    // Starting from 20 instead of 0 tells adding from overwriting: 20 + 500 gives 520, while a
    // plain assignment would give 500.
    scene.data->Money = 20;
    scene.Press(scene.panel->addMoneyButton);
    EXPECT_EQ(scene.data->Money.Value(), 520);
}

TEST(DevPanel, TheQualityButtonCyclesAndTheLastValueWrapsToTheFirstShowingItsName) {
    PanelScene scene;
    EXPECT_EQ(scene.qualityText->Text(), "Medium") << "Init shows the current quality";
    // The cycle starts at Medium, so four presses pass the wrap from Ultra to Low and come back to
    // where they began. The manager and the label are both checked after each press, as either
    // could change without the other.
    const std::pair<Quality, const char*> presses[] = {
        {Quality::High, "High"}, {Quality::Ultra, "Ultra"}, {Quality::Low, "Low"}, {Quality::Medium, "Medium"}};
    for (const auto& [level, name] : presses) {
        scene.Press(scene.panel->qualityButton);
        EXPECT_EQ(scene.quality.level, level);
        EXPECT_EQ(scene.qualityText->Text(), name);
    }
}

TEST(DevPanel, TheResetButtonWipesTheSavedProgressAndEndsTheGame) {
    PanelScene scene;
    scene.Press(scene.panel->resetButton);
    EXPECT_EQ(scene.resets, 1);
    EXPECT_TRUE(scene.driver.QuitRequested());
}

TEST(DevPanel, AClosedPanelsButtonsDoNothing) {
    PanelScene scene;
    scene.panel->Dispose();  // what the manager does at the close, before the pool takes it back
    // The money is set after the panel was disposed, so a handler that was still bound would leave
    // 500 here.
    scene.data->Money = 0;
    scene.Press(scene.panel->addMoneyButton);
    EXPECT_EQ(scene.data->Money.Value(), 0);
}
