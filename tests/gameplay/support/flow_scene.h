#pragma once
// LevelScene (level_scene.h) with the flow's screens as plain templates (shown without
// Init, so no screen awaits anything) and MGame on the App's object.
#include <string>

#include "engine/ui/image.h"
#include "gameplay/m_game.h"
#include "gameplay/support/level_scene.h"
#include "screens/cheats_screen.h"
#include "screens/fail_screen.h"
#include "screens/game_screen.h"
#include "screens/lobby_screen.h"
#include "screens/top_panel.h"
#include "screens/win_screen.h"

namespace flowtest {

namespace Screens = Nimbrel::HyperCasualTemplate::Gui;
using Flow::MGame;

class FlowScene : public LevelScene {
protected:
    FlowScene() { RegisterScreens(); }

    // MGame on the App's object; its start-up runs at once (every contract is there).
    MGame& AddGame() {
        manager = &app->AddComponent<MGame>();
        game = manager;
        return *manager;
    }
    // The broadcaster's end of the loading queue, as the loading screen raises it.
    void FinishLoading() { manager->OnLoadingQueueFinished({}); }

    // The short name of the controller on top of the stack, or "".
    std::string TopScreen() const {
        auto* top = gui.manager->GetStackLast();
        return top != nullptr ? Nimbrel::Gui::ShortClassName(*top) : "";
    }
    template <class T>
    bool IsOpen() const {
        return gui.manager->TryGet<T>() != nullptr;
    }


    MGame* manager = nullptr;
    eng::ui::Image* moneyPanel = nullptr;  // the top panel's, once it is made

private:
    template <class T>
    void Screen() {
        gui.template Register<T>(guitest::AnimationType::None, 0);
    }

    // No instance is made ahead, so each show makes one and skips Init (no contracts awaited).
    void RegisterScreens() {
        Screen<Screens::LobbyScreen>();
        Screen<Screens::GameScreen>();
        Screen<Screens::WinScreen>();
        Screen<Screens::FailScreen>();
        Screen<Screens::CheatsScreen>();
        const std::string top = guitest::GuiSceneOf<Nimbrel::Gui::GuiManager>::TemplateOf<Screens::TopPanel>();
        eng::Templates::UnregisterBuilder(top);
        gui.RegisterBuilder(top, [this](eng::SceneObject& root) {
            guitest::BuildController<Screens::TopPanel>(root, guitest::AnimationType::None);
            auto& money = eng::SceneObject::Create("Money", &root);
            moneyPanel = &money.AddComponent<eng::ui::Image>();
            root.GetComponent<Screens::TopPanel>()->SetMoneyPanelPath("Money");
        });
    }
};

}  // namespace flowtest
