#pragma once
// What the rest of the game may ask of the quality manager.
#include <functional>

#include "contracts/managers/configs/quality_config.h"

namespace Nimbrel::GameGraphics {

// The device's graphics quality level and its settings. Main thread only.
class IQualityManager {
public:
    // Identifies one listener of the quality-changed notification.
    using ListenerId = int;

    virtual ~IQualityManager() = default;
    // The current level.
    virtual ::Nimbrel::GameGraphics::Quality Quality() const = 0;
    // The settings of the level chosen at start-up (defaults before InitManager).
    virtual const QualityData& CurrentQualityData() const = 0;
    // Reads or picks the level, switches the engine's preset and sets the frame rate; once, at start-up.
    virtual void InitManager() = 0;
    // Changes the level and remembers it; the frame rate keeps its start-up value.
    virtual void SetQuality(::Nimbrel::GameGraphics::Quality quality) = 0;
    // Listeners of OnQualityChanged are called in order of addition, whenever the level is
    // read or set. Throws ArgumentNullException("listener") for an empty one.
    virtual ListenerId AddQualityChangedListener(std::function<void()> listener) = 0;
    // Removes a listener; an unknown or already removed id is ignored.
    virtual void RemoveQualityChangedListener(ListenerId id) = 0;
};

}  // namespace Nimbrel::GameGraphics
