#pragma once
// Every model file the game ships, by file name.
#include <functional>
#include <string>
#include <vector>

#include "tools/model_synth/model.h"

namespace models {

struct ModelFile {
    std::string fileName;  // under content/models
    std::function<Model()> build;
};

const std::vector<ModelFile>& Catalogue();

}  // namespace models
