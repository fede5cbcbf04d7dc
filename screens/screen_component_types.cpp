#include "screens/screen_component_types.h"

#include "engine/clone/copyable_component_type.h"
#include "screens/collection_screen.h"
#include "screens/ui_collection_item.h"
#include "screens/unlock_effect.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

void RegisterScreenComponentTypes() {
    // Screen types go here as they arrive.
    eng::RegisterCopyableComponentType<CollectionScreen>("CollectionScreen", ReadCollectionScreenFields);
    eng::RegisterCopyableComponentType<UICollectionItem>("UICollectionItem", ReadCollectionItemFields);
    eng::RegisterCopyableComponentType<UnlockEffect>("UnlockEffect", ReadUnlockEffectFields);
}

}  // namespace Nimbrel::HyperCasualTemplate::Gui
