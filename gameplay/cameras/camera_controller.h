#pragma once
// CameraController: frames the camera near or far (field of view and pitch blended over
// about 3.3 s of game time) and shakes the camera rig when a fighter dies.
// API:
//   static instance           the last controller made (null once it is destroyed)
//   near                      selects the near framing (authored or animated)
//   Shake()                   jitters `cameras` for _time seconds, then puts it back
//   ShowRingNear(), ShowRingFar()   one physics step of the near or far blend
// Lifecycle (tested):
//   Awake        becomes `instance`; finds its rig by camerasPath (an error names a wrong path) and
//                its camera (the rig's own or below it, else the main one);
//   Start        fieldOfViewDefault = the camera's field of view, firstRotatePosition its local pitch;
//                then, as `near` starts and whenever it changes: near resets the far blend, far the near one;
//   FixedUpdate  ShowRingNear() when `near`, else ShowRingFar();
//   OnDisable    stops a running shake, where it stands (the base's routines end).
#include <string>

#include <glm/vec3.hpp>

#include "engine/async/task.h"
#include "gui/base_scene_object.h"

namespace eng {
class SceneObject;
}
namespace eng::world {
class Camera;
}

namespace Nimbrel::HyperCasualTemplate {

class CameraController : public BaseSceneObject {
public:
    static inline CameraController* instance = nullptr;

    eng::world::Camera* _camera = nullptr;
    eng::SceneObject* cameras = nullptr;  // the rig that is shaken; found by camerasPath in Awake when null
    std::string camerasPath;              // content: the rig below this object ("" this object itself)
    float fieldOfViewDefault = 0;
    bool near = false;
    float _timer1 = 0;              // blend of the near move, 0…1 (it may run past 1; the lerps clamp)
    float _timer2 = 0;              // blend of the far move
    float minimum = 0;              // authored; not used
    float maximum = 1;              // authored; not used
    bool afterFirstRotate = false;  // a near move has run: only then may the far one
    float firstRotatePosition = 0;  // recorded; not used
    float _timer = 0;               // shake time so far
    glm::vec3 _randomPos{0};
    float _time = 0.2f;             // shake duration, seconds
    float _distance = 0.1f;         // shake radius
    float _delayBetweenShakes = 0;  // seconds between moves; 0: every frame

    ~CameraController() override;

    // Starts the shake on this controller (so it ends if the controller is disabled).
    // Throws eng::InvalidOperationException naming the fix when it is not running.
    eng::async::Routine Shake();
    void ShowRingNear();
    void ShowRingFar();

    void CopyFrom(const CameraController& other);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    eng::async::Task<> ShakeRoutine();
    void NearChanged();
    bool _watching = false;
    bool _watchedNear = false;
};

}  // namespace Nimbrel::HyperCasualTemplate
