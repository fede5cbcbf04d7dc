#pragma once
// TapTapTutor: over the boss panel, a hand that pulses where to tap and "tap" texts that
// pop up at random places of an area, for as long as a boss fight runs.
// API:
//   static instance()   the newest tutor alive, or null (the boss fight starts and stops it)
//   StartTapTutor()     the tutorial fades in; the hand pulses 1 → 1.25 → 1, endlessly;
//                       every _tapTextSpawnRate-th half cycle a text pops up
//   StopTapTutor()      the texts destroyed, the pulse killed, the tutorial clear
// With the defaults the hand pulses once every two seconds and a text comes every two
// seconds, fully shown after 0.1 s and faded out between 1.5 and 2.0 s after it came.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/current_instance.h"
#include "engine/object.h"
#include "engine/rx/composite_disposable.h"
#include "gameplay/part_links.h"

namespace eng {
class RectTransform;
class SceneObject;
}  // namespace eng
namespace eng::ui {
class CanvasGroup;
class Image;
}  // namespace eng::ui
namespace Corvane::Common::Modules::Input {
class CInput;
}
namespace Nimbrel::HyperCasualTemplate::Managers {
class CConfig;
class CData;
}  // namespace Nimbrel::HyperCasualTemplate::Managers

namespace Nimbrel::HyperCasualTemplate {

class CGame;

// Lifecycle: made: becomes instance (engine/current_instance.h: the newest alive is it);
// Awake: fills the linked parts. Main thread only.
// The tap texts are copies of _tapTextTemplate (an inactive object with a CanvasGroup)
// made under _tapTutorial's object; _textSpawnArea is a child of that object too, so a
// text placed by the area's anchors lands inside the area.
class TapTapTutor : public eng::Behaviour {
public:
    // Fields in the order the tap tutorial declares them; seconds or scale.
    float _tapTutorFadeTime = 0.25f;
    float _tapTutorHandScale = 1.25f;
    float _tapTutorHandTime = 1.0f;
    float _tapTextSpawnRate = 2.0f;     // a text every this many half cycles of the hand
    float _textFadeOutTime = 0.1f;      // the text's fade in, despite the name
    float _textFadeInTime = 0.5f;       // the text's fade out, despite the name
    float _textPositionTime = 1.0f;     // not used
    float _textFadeInDelayTime = 1.5f;  // from the text's coming to its fade out
    eng::ui::CanvasGroup* _tapTutorial = nullptr;
    eng::ui::Image* _hand = nullptr;
    eng::RectTransform* _textSpawnArea = nullptr;
    eng::SceneObject* _tapTextTemplate = nullptr;
    std::int32_t _tapLoopCounter = 0;                       // half cycles of the hand since the start
    std::vector<eng::WeakRef<eng::SceneObject>> _tapTexts;  // every text made since the last stop
    std::int32_t _handAnimId = 0;                           // the hand's tween
    // Declared by the tap tutorial and not used.
    std::shared_ptr<Corvane::Common::Modules::Input::CInput> _input;
    std::shared_ptr<CGame> _game;
    std::shared_ptr<Managers::CData> _data;
    std::shared_ptr<Managers::CConfig> _config;
    std::int32_t _tapCount = 0;
    std::int32_t _handTweenId = 0;
    std::int32_t _fadeTweenId = 0;
    eng::WeakRef<eng::RectTransform> _handRect, _textRect, _areaRect;
    eng::rx::DisposableBag _inputDisposable;
    eng::WeakRef<eng::RectTransform> _markerRectTransform;

    // The four parts above as content names them: paths below the tutor's object, filled
    // in when it wakes.
    PartLinks links;

    // The newest tutor alive, or null.
    static TapTapTutor* instance() { return eng::CurrentInstance<TapTapTutor>::TryGet(); }

    void StartTapTutor();
    void StopTapTutor();

protected:
    void Awake() override;

private:
    // The end of each half cycle of the hand's pulse.
    void OnHandHalfCycle();
    void SpawnTapText();

    eng::CurrentInstance<TapTapTutor> _current{*this};  // last member: see engine/current_instance.h
};

}  // namespace Nimbrel::HyperCasualTemplate
