#pragma once
// One skin of the collection as the game holds it at run time.
#include <cstdint>
#include <string>

#include "core/extensions/weighted.h"

namespace Nimbrel::HyperCasualTemplate::Managers {

// Made by the collection manager from the configuration and the stored unlock flags;
// shared (std::shared_ptr) between the pages, the selected item and the purchase events,
// so a change made through one holder is seen by all.
class CollectionItem : public Corvane::Common::Extensions::IWeighted {
public:
    CollectionItem() = default;
    CollectionItem(std::int32_t id, std::string preview, std::int32_t weight, bool isUnlocked)
        : _id(id), _preview(std::move(preview)), _weight(weight), _isUnlocked(isUnlocked) {}

    // The skin's global id: its index across all pages.
    std::int32_t Id() const { return _id; }
    void SetId(std::int32_t id) { _id = id; }
    // The picture shown for the skin, by resource name.
    const std::string& Preview() const { return _preview; }
    void SetPreview(std::string preview) { _preview = std::move(preview); }
    // Relative chance in a random purchase; 0 is never drawn.
    std::int32_t Weight() const override { return _weight; }
    void SetWeight(std::int32_t weight) { _weight = weight; }
    bool IsUnlocked() const { return _isUnlocked; }
    void SetIsUnlocked(bool isUnlocked) { _isUnlocked = isUnlocked; }

private:
    std::int32_t _id = 0;
    std::string _preview;
    std::int32_t _weight = 0;
    bool _isUnlocked = false;
};

}  // namespace Nimbrel::HyperCasualTemplate::Managers
