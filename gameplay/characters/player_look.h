#pragma once
// PlayerLook: on the player's fighter. Dresses it in the look of the collection's selected
// skin (content/config/skins.json) whenever it is enabled and whenever the selection changes.
#include <cstdint>

#include "engine/component.h"
#include "engine/rx/composite_disposable.h"

namespace Nimbrel::HyperCasualTemplate {

class PlayerLook : public eng::Behaviour {
public:
    // The skin id of the look worn now; -1 before the first.
    std::int32_t WornSkin() const { return _worn; }
    // Puts on the look of skin `id`. A skin without a look is reported (naming the file)
    // and the fighter keeps what it wears; so does a broken looks file.
    void Wear(std::int32_t id);

protected:
    // Awaits CCollection, then follows CCollection::SelectedItem (none: skin 0).
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::rx::DisposableBag _disposables;
    std::int32_t _worn = -1;
};

}  // namespace Nimbrel::HyperCasualTemplate
