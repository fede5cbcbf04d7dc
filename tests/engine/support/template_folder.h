#pragma once
// A content root of templates in a temporary folder, for content tests: writes templates
// and checks a table of broken components, each refused naming its file, field and problem.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/content.h"
#include "engine/content/content_error.h"
#include "engine/render/temp_dir.h"
#include "engine/scene/templates.h"

namespace dwtest {

// One component of a template file: {"type": type, "fields": fields}.
inline nlohmann::json Component(const std::string& type, nlohmann::json fields) {
    return {{"type", type}, {"fields", std::move(fields)}};
}

// A broken component, the field path the error must name and a part of its problem.
struct RefusedComponent {
    nlohmann::json component;
    std::string field;
    std::string problem;
};

// The content root: a temporary folder with templates/ in it, made the root at once.
class TemplateFolder {
public:
    TemplateFolder() {
        std::filesystem::create_directories(root / "templates");
        eng::Content::SetRoot(root.Path());
    }

    void Write(const std::string& name, const nlohmann::json& tree) const {
        std::ofstream(root / ("templates/" + name + ".json")) << tree.dump(2);
    }

    // Each case as the one component of its own template, which must not load.
    void ExpectRefused(const std::vector<RefusedComponent>& cases) const {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const std::string name = "Broken" + std::to_string(i);
            Write(name, {{"name", name}, {"components", {cases[i].component}}});
            try {
                eng::Templates::Load(name);
                ADD_FAILURE() << "accepted " << cases[i].component.dump();
            } catch (const eng::ContentError& e) {
                EXPECT_NE(e.File().find("templates/" + name + ".json"), std::string::npos) << e.what();
                EXPECT_EQ(e.Field(), cases[i].field) << e.what();
                EXPECT_NE(e.Problem().find(cases[i].problem), std::string::npos) << e.what();
            }
        }
    }

    TempDir root;
};

}  // namespace dwtest
