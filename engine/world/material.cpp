/*
 * Copies a material field by field, so later changes to either stay separate.
 */
#include "engine/world/material.h"

namespace eng::world {

std::shared_ptr<Material> Material::MakeInstance() const {
    auto copy = std::make_shared<Material>(*this);
    copy->_name += kInstanceSuffix;
    return copy;
}

}  // namespace eng::world
