#pragma once
// A view into the world: where it looks from, how wide, and what it shows behind everything.
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/color.h"
#include "engine/render/geometry.h"
#include "engine/world/enabled_list.h"
#include "engine/world/ray.h"

namespace eng::world {

// What a camera does with the picture before drawing the world into it.
enum class ClearFlags {
    SolidColor,  // fills it with the background colour (the sky)
    Depth,       // keeps the colour below: a camera drawn over another (no depth buffer yet, so as Nothing)
    Nothing,
};

// A perspective camera looking along its object's forward (+z), up along its up (+y);
// the object's scale is ignored. It fills the whole output, whose width over height is
// the aspect. Cameras draw by ascending depth, at equal depths in enable order.
class Camera : public EnabledList<Camera> {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // Vertical field of view in degrees, 0 < fov < 180.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    float NearClipPlane() const { return _near; }
    float FarClipPlane() const { return _far; }
    // Throws std::invalid_argument unless 0 < near < far.
    void SetClipPlanes(float nearPlane, float farPlane);
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    ClearFlags GetClearFlags() const { return _clearFlags; }
    void SetClearFlags(ClearFlags flags) { _clearFlags = flags; }
    render::Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(render::Color color) { _background = color; }

    // World to the camera's space (camera at the origin, looking along +z).
    glm::mat4 WorldToCameraMatrix() const;
    // The camera's space to clip space for an output of `aspect` (width / height): x and
    // y in -w…w across the picture (y up), z from 0 at the near plane to w at the far one.
    glm::mat4 ProjectionMatrix(float aspect) const;

    // Where `world` lands on an output of `screen` pixels: x from the left, y from the
    // top (as the renderer's pixels), z its distance in front of the camera along the
    // view (negative behind it, where x and y mean nothing).
    glm::vec3 WorldToScreenPoint(glm::vec3 world, render::Size screen) const;
    // The ray from the near plane through pixel `point` of `screen` (origin on the near
    // plane, direction unit length, away from the camera).
    Ray ScreenPointToRay(glm::vec2 point, render::Size screen) const;

    // Enabled cameras by ascending depth, equal depths in enable order: the frame's order.
    // The list is refilled by the next call.
    static const std::vector<Camera*>& AllCameras();
    // The enabled camera tagged "MainCamera" with the lowest depth, or null.
    static Camera* Main();

    void CopyFrom(const Camera& other);

protected:
    void OnEnable() override;

private:
    float _fieldOfView = 60;
    float _near = 0.3f;
    float _far = 1000;
    float _depth = 0;
    ClearFlags _clearFlags = ClearFlags::SolidColor;
    render::Color _background{49, 77, 121, 255};
    std::uint64_t _enabledAt = 0;  // tells equal depths apart by enable order
};

}  // namespace eng::world
