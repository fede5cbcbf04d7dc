#pragma once
// The reveal played over a tile when its skin unlocks: a picture that swells and fades,
// then goes.
#include "engine/component.h"
#include "engine/content/field_reader.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

// From its first update it grows from fromScale to toScale over `duration` seconds of game
// time while the canvas group on its object (if any) fades from opaque to clear, easing
// out; then its object is destroyed. A `replayable` one (the player panel's upgrade flash)
// starts over each time it is enabled and deactivates its object instead. Main thread only.
class UnlockEffect : public eng::Behaviour {
public:
    float duration = 0.9f;
    float fromScale = 0.3f;
    float toScale = 1.25f;
    bool replayable = false;

    // Seconds played so far.
    float Elapsed() const { return _elapsed; }

    void CopyFrom(const UnlockEffect& other);

protected:
    void OnEnable() override;
    void Update() override;

private:
    float _elapsed = 0;
    bool _done = false;
};

// "duration" (> 0), "fromScale", "toScale" (>= 0), "replayable" (false).
void ReadUnlockEffectFields(UnlockEffect& effect, const eng::FieldReader& fields);

}  // namespace Nimbrel::HyperCasualTemplate::Gui
