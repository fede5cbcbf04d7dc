#pragma once
// A soft dark disc on the ground under an object: a shadow without shadow maps.
#include "engine/world/enabled_list.h"

namespace eng::world {

// Marks an object to get a round shadow on the horizontal ground at `Height`, centred
// under the object's world position, darkest in the middle and fading out at `Radius`.
class BlobShadow : public EnabledList<BlobShadow> {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    // Darkness at the centre, 0…1.
    float Opacity() const { return _opacity; }
    void SetOpacity(float opacity) { _opacity = opacity; }
    // The ground's world height the disc lies on.
    float Height() const { return _height; }
    void SetHeight(float height) { _height = height; }

    void CopyFrom(const BlobShadow& other);

private:
    float _radius = 0.5f;
    float _opacity = 0.5f;
    float _height = 0;
};

}  // namespace eng::world
