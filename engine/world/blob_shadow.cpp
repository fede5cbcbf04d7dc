/*
 * Copies a shadow's three settings and leaves its enabled-list membership alone.
 */
#include "engine/world/blob_shadow.h"

namespace eng::world {
void BlobShadow::CopyFrom(const BlobShadow& other) {
    _radius = other._radius;
    _opacity = other._opacity;
    _height = other._height;
}

}  // namespace eng::world
