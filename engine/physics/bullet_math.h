#pragma once
// Our vectors and rotations to Bullet's and back: the same numbers, so the content's
// left-handed axes carry over unchanged.
#include <LinearMath/btTransform.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace eng::physics {

inline btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform ToBt(glm::vec3 position, glm::quat rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

}  // namespace eng::physics
