#pragma once
// Shows a mesh at its object's transform, one material per sub-mesh.
#include <memory>
#include <vector>

#include "engine/world/bounds.h"
#include "engine/world/enabled_list.h"
#include "engine/world/material.h"
#include "engine/world/mesh.h"

namespace eng::world {

// A mesh shared with other renderers and an array of material slots. The slots start
// as shared materials; asking for the renderer's own materials (Materials, GetMaterial)
// replaces each shared slot by a copy named "<name> (Instance)" the first time, so a
// change to it shows on this object only. Sub-mesh i is drawn with slot i; a sub-mesh
// without a slot (or with an empty one) is not drawn.
class MeshRenderer : public EnabledList<MeshRenderer> {
public:
    using MaterialList = std::vector<std::shared_ptr<Material>>;

    const std::shared_ptr<const Mesh>& SharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }

    // The slots as they are, copies or not; reading them never copies.
    const MaterialList& SharedMaterials() const { return _slots; }
    // Replaces every slot; all of them count as shared again.
    void SetSharedMaterials(MaterialList materials);
    // Slot 0, or null when there is none.
    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // The renderer's own materials: every slot not yet its own is replaced by its copy
    // (once; later calls return the same copies). Empty slots stay empty.
    const MaterialList& Materials();
    // Slot 0 as the renderer's own copy, or null when there is no slot 0.
    std::shared_ptr<Material> GetMaterial();
    // Puts `material` in slot 0 as the renderer's own (no further copy is made of it).
    void SetMaterial(std::shared_ptr<Material> material);
    // Empties slot `index` (its sub-mesh is no longer drawn) and lets go of what it held;
    // an index past the slots does nothing.
    void ClearSlot(std::size_t index);
    // Whether slot `index` holds a copy this renderer made or was given as its own.
    bool OwnsMaterial(std::size_t index) const { return index < _owned.size() && _owned[index]; }

    // Ground is drawn before everything else, whatever the distance: a floor under the
    // scene never covers what stands on it.
    bool IsGround() const { return _ground; }
    void SetGround(bool ground) { _ground = ground; }

    // The mesh's box in world space (a point at the object's position without a mesh).
    Bounds WorldBounds() const;

    // Takes the mesh, the flag and the slots of `other`; the slots are shared by both
    // afterwards, and each makes its own copy when asked.
    void CopyFrom(const MeshRenderer& other);

private:
    std::shared_ptr<const Mesh> _mesh;
    MaterialList _slots;
    std::vector<bool> _owned;  // beside _slots
    bool _ground = false;
};

}  // namespace eng::world
