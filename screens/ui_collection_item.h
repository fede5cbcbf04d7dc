#pragma once
// One skin tile of the collection screen: its preview, a lock while the skin is locked,
// a mark while it is worn, the border the lottery flashes and the effect of an unlock.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/content/field_reader.h"
#include "engine/rx/composite_disposable.h"
#include "engine/rx/reactive_property.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "utils/component_ref.h"
#include "gui/base_scene_object.h"

namespace Nimbrel::HyperCasualTemplate::Managers {
class CData;
}

namespace Nimbrel::HyperCasualTemplate::Gui {

// Lifecycle: made by the collection screen from its tile template and given its skin by
// Init; the subscriptions Init makes last until the tile is destroyed (tiles are made once
// per screen instance and stay while it is pooled). Main thread only.
class UICollectionItem : public BaseSceneObject {
public:
    // ---- Template values (content fields of the same names: paths below the tile,
    // unlockFXTemplate a template name) ----
    Nimbrel::Gui::ComponentRef<eng::ui::Button> button{Nimbrel::Gui::ComponentRefUnset::OwnObject};
    Nimbrel::Gui::ComponentRef<eng::ui::Image> searchBorder{Nimbrel::Gui::ComponentRefUnset::IsNone};
    // The objects shown while the skin is selected / locked (their rectangles name them).
    Nimbrel::Gui::ComponentRef<eng::RectTransform> selectedView{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Nimbrel::Gui::ComponentRef<eng::RectTransform> lockedView{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Nimbrel::Gui::ComponentRef<eng::ui::Image> preview{Nimbrel::Gui::ComponentRefUnset::IsNone};
    // Made under the tile by Unlock (empty: no effect).
    std::string unlockFXTemplate;

    // ---- State ----
    // The skin's id, set by Init.
    std::int32_t Id = 0;
    // The tile's lock state; false until Init reads the stored one.
    eng::rx::ReactiveProperty<bool> IsUnlocked{false};

    // ---- Operations ----
    // Id = id; awaits CData; selectedView follows CData::SelectedSkinId == Id; IsUnlocked =
    // the stored flag of skin Id (false, logged, when there is none); lockedView shows
    // while locked; while unlocked a click on `button` calls `onClick` (locked tiles ignore
    // taps); the preview shows `previewSprite` (a sprite name, "sprites/skins/…").
    eng::async::Task<> Init(std::int32_t id, std::string previewSprite, std::function<void()> onClick);
    // Makes the unlock effect under the tile, then IsUnlocked = true.
    void Unlock();
    // The search border turns opaque white, and fully transparent after `duration` seconds
    // of game time (a later call restarts the wait).
    void SetRandomBorder(float duration);
    // Starts Init as a routine the tile owns (stopped if the tile is destroyed first).
    void StartInit(std::int32_t id, std::string previewSprite, std::function<void()> onClick);
    // Init has finished.
    bool IsInitialized() const { return _initialized; }

    // Copies the template values (for copies of object trees).
    void CopyFrom(const UICollectionItem& other);

protected:
    void OnDestroy() override;

private:
    void ShowLock(bool unlocked);

    eng::rx::DisposableBag _subscriptions;  // for the tile's life
    eng::rx::Disposable _click;             // held while unlocked
    std::function<void()> _onClick;
    std::shared_ptr<Managers::CData> _data;
    std::optional<eng::async::Routine> _init;
    std::optional<eng::async::Routine> _borderFade;
    bool _initialized = false;
};

// Reads the tile's template fields; a bad field is a content error naming it.
void ReadCollectionItemFields(UICollectionItem& item, const eng::FieldReader& fields);

}  // namespace Nimbrel::HyperCasualTemplate::Gui
