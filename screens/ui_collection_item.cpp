/*
 * Runs one skin tile of a collection: its preview, selected mark, lock, click and search
 * highlight. StartInit launches the asynchronous Init, which reads the stored state and subscribes
 * to the selection and to the tile's own unlocked flag. That flag is the centre of the tile:
 * changing it, as Unlock does, is what updates the lock view and the click binding. Running
 * routines and subscriptions are kept in members so that OnDestroy can end them.
 */
#include "screens/ui_collection_item.h"

#include <chrono>
#include <utility>

#include "core/app.h"
#include "core/extensions/timespan_extension.h"
#include "engine/log.h"
#include "engine/scene/templates.h"
#include "engine/scene_object.h"
#include "engine/ui/object_path.h"
#include "utils/path_field.h"
#include "contracts/managers/c_data.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

void UICollectionItem::StartInit(std::int32_t id, std::string previewSprite, std::function<void()> onClick) {
    // Ends a run still waiting for CData, so that it cannot go on with the old id after the new
    // one has started.
    if (_init) _init->Dispose();
    _init = eng::async::StartRoutine(Init(id, std::move(previewSprite), std::move(onClick)),
                                     "Init of UICollectionItem " + std::to_string(id));
}

// The sprite name and callback are taken by value because the coroutine can suspend while waiting
// for CData, and references to the caller's strings might not last that long.
eng::async::Task<> UICollectionItem::Init(std::int32_t id, std::string previewSprite, std::function<void()> onClick) {
    Id = id;
    _onClick = std::move(onClick);
    _data = co_await App::Common().ResolveAsync<Managers::CData>();
    _subscriptions.Add(_data->SelectedSkinId.Subscribe([this](const std::int32_t& selected) {
        if (auto* view = selectedView.Resolve(GameObject(), "UICollectionItem", "selectedView")) {
            // Compares with Id at each delivery, so Id has to be set before this subscription is
            // made.
            view->GameObject().SetActive(selected == Id);
        }
    }));
    const auto& stored = _data->SkinItemsData;
    // With 5 skins stored, ids 0 to 4 are read, while 5 or -1 takes the error branch and leaves
    // IsUnlocked as it was. The sign is tested first because the cast would turn -1 into a huge
    // index.
    if (Id >= 0 && static_cast<std::size_t>(Id) < stored.Count()) {
        IsUnlocked = stored[static_cast<std::size_t>(Id)].IsUnlocked;
    } else {
        eng::Log::Error("UICollectionItem on '" + eng::ui::ObjectPath(GameObject()) + "': no stored data for skin " +
                            std::to_string(Id) + " (" + std::to_string(stored.Count()) +
                            " stored); the tile stays locked until the data manager stores every skin",
                        this);
    }
    // Subscribed after the stored value is in place, so ShowLock is not handed an older one.
    _subscriptions.Add(IsUnlocked.Subscribe([this](const bool& unlocked) { ShowLock(unlocked); }));
    if (auto* image = preview.Resolve(GameObject(), "UICollectionItem", "preview")) image->SetSprite(previewSprite);
    // Set last, so it is true only after every step above has run.
    _initialized = true;
}

void UICollectionItem::ShowLock(bool unlocked) {
    if (auto* view = lockedView.Resolve(GameObject(), "UICollectionItem", "lockedView")) {
        view->GameObject().SetActive(!unlocked);
    }
    // One click subscription while unlocked, none while locked: a tile locked again (the
    // player's data was reset) ignores taps as a locked tile should.
    _click.Dispose();
    // Leaves an empty handle behind, so a locked tile holds no trace of the old subscription when
    // this method or OnDestroy disposes it again.
    _click = {};
    if (!unlocked) return;
    if (auto* target = button.Resolve(GameObject(), "UICollectionItem", "button")) {
        _click = target->OnClick().Subscribe([this](const eng::rx::Unit&) {
            // Reads _onClick at the press, so the callback from the latest Init is the one called;
            // an empty one is ignored.
            if (_onClick) _onClick();
        });
    }
}

void UICollectionItem::Unlock() {
    if (!unlockFXTemplate.empty()) {
        try {
            eng::Templates::Instantiate(unlockFXTemplate, &GameObject());
        } catch (const std::exception& e) {
            // The skin is bought: a broken effect must not keep it locked.
            eng::Log::Error("UICollectionItem on '" + eng::ui::ObjectPath(GameObject()) +
                                "': the unlock effect cannot be made: " + e.what(),
                            this);
        }
    }
    // Reaches ShowLock through the subscription made in Init, which hides the lock and binds the
    // click. This method writes nothing to SkinItemsData itself.
    IsUnlocked = true;
}

void UICollectionItem::SetRandomBorder(float duration) {
    auto* border = searchBorder.Resolve(GameObject(), "UICollectionItem", "searchBorder");
    if (border == nullptr) return;
    border->SetColor({255, 255, 255, 255});
    // Ends the previous countdown. With a duration of 0.5 s and calls at 0 s and 0.3 s, the first
    // would otherwise hide the border at 0.5 s instead of 0.8 s.
    if (_borderFade) _borderFade->Dispose();
    _borderFade = eng::async::StartRoutine(
        [](eng::WeakRef<eng::ui::Image> image, double wait) -> eng::async::Task<> {
            co_await Corvane::Common::Extensions::TimeSpanExtension::GetAwaiter(std::chrono::duration<double>(wait));
            if (image.Get() != nullptr) image->SetColor({255, 255, 255, 0});
        }(border, duration),
        "search border");
}

void UICollectionItem::OnDestroy() {
    BaseSceneObject::OnDestroy();
    // Init and the subscriptions use `this`, so none of them may run on after the tile is
    // destroyed.
    if (_init) _init->Dispose();
    if (_borderFade) _borderFade->Dispose();
    _click.Dispose();
    _subscriptions.Clear();
}

// Copies the template's settings only. Id, the unlocked state and the callback are not taken over,
// so a copy needs its own StartInit.
void UICollectionItem::CopyFrom(const UICollectionItem& other) {
    const eng::SceneObject& owner = other.GameObject();
    button.CopyFrom(other.button, owner);
    searchBorder.CopyFrom(other.searchBorder, owner);
    selectedView.CopyFrom(other.selectedView, owner);
    lockedView.CopyFrom(other.lockedView, owner);
    preview.CopyFrom(other.preview, owner);
    unlockFXTemplate = other.unlockFXTemplate;
}

void ReadCollectionItemFields(UICollectionItem& item, const eng::FieldReader& fields) {
    const std::string file = fields.Location().file;
    auto path = [&](auto& ref, const char* key) {
        if (fields.Has(key)) ref.SetPath(Nimbrel::Gui::ReadPathField(fields, key), file + ": " + key);
    };
    path(item.button, "button");
    path(item.searchBorder, "searchBorder");
    path(item.selectedView, "selectedView");
    path(item.lockedView, "lockedView");
    path(item.preview, "preview");
    // Optional: with the empty default, Unlock skips the effect and only changes the flag.
    item.unlockFXTemplate = fields.Optional<std::string>("unlockFXTemplate", "");
}

}  // namespace Nimbrel::HyperCasualTemplate::Gui
