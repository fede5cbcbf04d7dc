/*
 * Keeps a renderer's material slots and, beside them, a flag for each telling whether the slot is
 * its own. Setting shared materials clears flags; asking for own materials copies the unflagged
 * slots and sets them. The two lists must stay the same length, since the methods index both with
 * one number.
 */
#include "engine/world/mesh_renderer.h"

#include "engine/scene_object.h"

namespace eng::world {
void MeshRenderer::SetSharedMaterials(MaterialList materials) {
    _slots = std::move(materials);
    _owned.assign(_slots.size(), false);
}

std::shared_ptr<Material> MeshRenderer::SharedMaterial() const { return _slots.empty() ? nullptr : _slots.front(); }

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (_slots.empty()) {
        _slots.push_back(nullptr);
        _owned.push_back(false);
    }
    _slots.front() = std::move(material);
    _owned.front() = false;
}

const MeshRenderer::MaterialList& MeshRenderer::Materials() {
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        if (_owned[i] || _slots[i] == nullptr) continue;
        _slots[i] = _slots[i]->MakeInstance();
        _owned[i] = true;
    }
    return _slots;
}

// The slot itself stays, so the slots after it keep matching their sub-meshes.
void MeshRenderer::ClearSlot(std::size_t index) {
    if (index >= _slots.size()) return;
    _slots[index] = nullptr;
    _owned[index] = false;
}

std::shared_ptr<Material> MeshRenderer::GetMaterial() {
    if (_slots.empty()) return nullptr;
    if (!_owned.front() && _slots.front() != nullptr) {
        _slots.front() = _slots.front()->MakeInstance();
        _owned.front() = true;
    }
    return _slots.front();
}

// The shared setter runs first: it makes slot 0 when there is none, so front() is valid, and
// clears the flag that is then set.
void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    _owned.front() = true;
}

Bounds MeshRenderer::WorldBounds() const {
    const Bounds local = _mesh != nullptr ? _mesh->GetBounds() : Bounds{};
    return local.Transformed(GetTransform().LocalToWorld());
}

// Flags are not taken over, so a copy owned by `other` counts as shared here, and asking for it
// copies it again.
void MeshRenderer::CopyFrom(const MeshRenderer& other) {
    _mesh = other._mesh;
    _ground = other._ground;
    SetSharedMaterials(other._slots);
}

}  // namespace eng::world
