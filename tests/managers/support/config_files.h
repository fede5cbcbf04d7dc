#pragma once
// A content root holding a copy of the shipped configuration (and empty stand-ins for
// the clips it names), for tests that break one field and load the whole thing.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/json_file.h"
#include "engine/content/temp_content_dir.h"
#include "managers/configs/game_configuration.h"
#include "support/shipped_content.h"

namespace managers_test {

class ConfigFiles {
public:
    static constexpr const char* kFiles[] = {"core", "colors", "collection", "upgrades", "quality", "sound", "vibrations", "store"};

    ConfigFiles() {
        for (const char* name : kFiles) {
            documents[name] = eng::ReadJsonFile(ShippedContent() / "config" / (std::string(name) + ".json"));
        }
        for (const auto& entry : std::filesystem::directory_iterator(ShippedContent() / "audio")) {
            if (entry.path().extension() == ".wav") dir.Write("audio/" + entry.path().filename().string(), "");
        }
    }

    // Writes every document to config/<name>.json under the root.
    void WriteAll() const {
        for (const auto& [name, json] : documents) WriteRaw(name, json.dump(2));
    }
    void WriteRaw(const std::string& name, const std::string& text) const { dir.Write(File(name), text); }
    static std::string File(const std::string& name) { return "config/" + name + ".json"; }
    std::string PathOf(const std::string& name) const { return (dir.Root() / File(name)).string(); }

    Nimbrel::HyperCasualTemplate::Configs::GameConfiguration Load() const {
        WriteAll();
        return Nimbrel::HyperCasualTemplate::Configs::LoadConfiguration(dir.Root());
    }

    testing_content::TempContentDir dir;
    // The shipped documents by file name, to change before Load.
    std::map<std::string, nlohmann::json> documents;
};

}  // namespace managers_test
