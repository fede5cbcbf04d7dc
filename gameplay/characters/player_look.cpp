/*
 * Keeps the fighter's look in step with the selected skin: enabling starts a routine that waits
 * for the collection and then subscribes Wear to its selection.
 */
#include "gameplay/characters/player_look.h"

#include <string>

#include "contracts/managers/c_collection.h"
#include "core/app.h"
#include "engine/async/awaiters.h"
#include "engine/async/routine.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "gameplay/characters/fighter_looks.h"

namespace Nimbrel::HyperCasualTemplate {

void PlayerLook::OnEnable() {
    // The bag holds the routine and later the subscription too, so OnDisable ends whichever stage
    // has been reached.
    _disposables.Add(eng::async::StartRoutine(
        [](PlayerLook& self) -> eng::async::Task<> {
            auto collection = co_await App::Common().ResolveAsync<Managers::CCollection>();
            self._disposables.Add(collection->SelectedItem.Subscribe(
                [&self](const Managers::CCollection::ItemPtr& item) { self.Wear(item ? item->Id() : 0); }));
        }(*this),
        "PlayerLook.OnEnable"));
}

void PlayerLook::OnDisable() { _disposables.Clear(); }

void PlayerLook::Wear(std::int32_t id) {
    // Called from the collection's notifications: a broken file must not reach the manager.
    eng::LogIfThrows(
        [&] {
            const auto looks = FighterLooks::Load();
            const FighterLook* look = looks->Find(id);
            // An id without a look returns before anything is changed, so _worn keeps its value as
            // well.
            if (look == nullptr) {
                eng::Log::Warning("PlayerLook: content/config/skins.json has no look for skin " + std::to_string(id) +
                                      "; add one to its \"looks\" (the fighter keeps its look)",
                                  this);
                return;
            }
            looks->Apply(*look, GameObject());
            // Set after Apply has returned: if loading or dressing throws, WornSkin() still gives
            // the earlier id.
            _worn = id;
        },
        this, "PlayerLook.Wear");
}

}  // namespace Nimbrel::HyperCasualTemplate
