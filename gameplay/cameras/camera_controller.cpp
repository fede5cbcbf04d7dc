/*
 * Moves the camera between two framings and jitters its rig on request. Awake finds the rig and
 * the camera, Start records the camera's first field of view and begins watching near, Update
 * notices a change of near, and FixedUpdate advances the chosen blend. Each blend has its own
 * timer, and selecting one framing rewinds the other's. Shake runs apart from this as a coroutine
 * that moves only the rig's local position.
 */
#include "gameplay/cameras/camera_controller.h"

#include <algorithm>

#include "engine/async/awaiters.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "engine/ui/object_path.h"
#include "engine/world/camera.h"

namespace Nimbrel::HyperCasualTemplate {
namespace {
// Lerp with its blend clamped to 0…1, so a finished move holds.
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
constexpr float kNearFieldOfView = 65;
constexpr float kFarFieldOfView = 90;
constexpr float kNearPitch = 20;
constexpr float kFarPitch = 26.5f;
// At a physics step of 0.02 s a timer grows by 0.006, so a blend takes about 167 steps to reach 1.
constexpr float kBlendPerSecond = 0.3f;

float StepSeconds() { return static_cast<float>(eng::Engine::Current().GetTime().fixedDeltaTime); }
}  // namespace

CameraController::~CameraController() {
    // A newer controller may already have taken over instance in its Awake; destroying the older
    // one must not clear it.
    if (instance == this) instance = nullptr;
}

void CameraController::Awake() {
    BaseSceneObject::Awake();
    instance = this;
    if (cameras == nullptr) {
        cameras = eng::ui::FindByPath(GameObject(), camerasPath);
        if (cameras == nullptr) {
            eng::Log::Error("CameraController on '" + eng::ui::ObjectPath(GameObject()) + "': no object '" +
                                camerasPath + "' below it to shake: fix its \"cameras\" path",
                            this);
        }
    }
    if (_camera == nullptr && cameras != nullptr) _camera = cameras->GetComponentInChildren<eng::world::Camera>(true);
    if (_camera == nullptr) _camera = eng::world::Camera::Main();
}

void CameraController::Start() {
    if (_camera != nullptr) {
        fieldOfViewDefault = _camera->FieldOfView();
        firstRotatePosition = _camera->GetTransform().LocalEulerAngles().x;
    }
    _watching = true;
    // Taking the starting value as the baseline keeps the first Update from handling it a second
    // time.
    _watchedNear = near;
    NearChanged();
}

void CameraController::Update() {
    if (_watching && near != _watchedNear) {
        _watchedNear = near;
        NearChanged();
    }
}

void CameraController::NearChanged() {
    if (_watchedNear) {
        _timer2 = 0;
    } else {
        _timer1 = 0;
    }
}

void CameraController::FixedUpdate() {
    if (near) {
        ShowRingNear();
    } else {
        ShowRingFar();
    }
}

// Applies the blend first and advances the timer after, so the first step shows the starting
// values. Halfway (_timer1 at 0.5), with a default field of view of 60, it sets 62.5 and a pitch
// of 23.25.
void CameraController::ShowRingNear() {
    if (_camera != nullptr) {
        _camera->SetFieldOfView(Lerp(fieldOfViewDefault, kNearFieldOfView, _timer1));
        _camera->GetTransform().SetEulerAngles({Lerp(kFarPitch, kNearPitch, _timer1), 0, 0});
    }
    afterFirstRotate = true;
    _timer1 += StepSeconds() * kBlendPerSecond;
}

void CameraController::ShowRingFar() {
    // The far blend starts from the near values, so it waits until a near step has run; _timer2
    // stands still meanwhile.
    if (!afterFirstRotate) return;
    if (_camera != nullptr) {
        _camera->SetFieldOfView(Lerp(kNearFieldOfView, kFarFieldOfView, _timer2));
        _camera->GetTransform().SetEulerAngles({Lerp(kNearPitch, kFarPitch, _timer2), 0, 0});
    }
    _timer2 += StepSeconds() * kBlendPerSecond;
}

eng::async::Routine CameraController::Shake() { return StartRoutine(ShakeRoutine()); }

eng::async::Task<> CameraController::ShakeRoutine() {
    if (cameras == nullptr) {
        eng::Log::Warning("CameraController on '" + GameObject().Name() +
                          "' has no camera rig to shake: set its \"cameras\" field");
        co_return;
    }
    // The rig can be destroyed while the routine waits, and the raw cameras pointer would not show
    // it.
    eng::WeakRef<eng::SceneObject> rig{cameras};
    _timer = 0;
    // Each jitter is measured from this one position, so the offsets don't add up and the end of
    // the routine can restore it.
    const glm::vec3 start = cameras->GetTransform().LocalPosition();
    while (_timer < _time) {
        // The frame's time step only: the waits between moves do not count.
        _timer += static_cast<float>(eng::Engine::Current().GetTime().deltaTime);
        _randomPos = start + eng::Random::InsideUnitSphere() * _distance;
        cameras->GetTransform().SetLocalPosition(_randomPos);
        if (_delayBetweenShakes > 0) {
            co_await eng::async::Delay(_delayBetweenShakes);
        } else {
            co_await eng::async::NextFrame();
        }
        if (rig.Get() == nullptr) co_return;
    }
    cameras->GetTransform().SetLocalPosition(start);
}

// Carries authored settings only: the copy finds its own rig and camera in its Awake.
void CameraController::CopyFrom(const CameraController& other) {
    camerasPath = other.camerasPath;
    near = other.near;
    minimum = other.minimum;
    maximum = other.maximum;
    _time = other._time;
    _distance = other._distance;
    _delayBetweenShakes = other._delayBetweenShakes;
}

}  // namespace Nimbrel::HyperCasualTemplate
