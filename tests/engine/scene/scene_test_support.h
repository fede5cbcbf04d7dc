#pragma once
// Components and a fixture for tests that build objects from content: an engine, a
// temporary content root and a few component types registered for the files to use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/content/temp_content_dir.h"

namespace scene_test {

// Lifecycle calls in the order they happened, as "<hook> <label>".
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

// A component with fields of several kinds.
class Mover : public eng::Behaviour {
public:
    float speed = 1.0f;
    int lives = 3;
};

// Writes its lifecycle to the journal and, in Awake, notes what of its tree it can see.
class Probe : public eng::Behaviour {
public:
    std::string label;
    float siblingSpeedSeenInAwake = -1.0f;  // the Mover beside it, -1 when none was there
    std::size_t childrenSeenInAwake = 0;
    std::vector<std::string> grandchildLabelsSeenInAwake;

protected:
    void Awake() override {
        Journal().push_back("Awake " + label);
        if (auto* mover = GetComponent<Mover>()) siblingSpeedSeenInAwake = mover->speed;
        childrenSeenInAwake = GameObject().ChildCount();
        for (auto* probe : GameObject().GetComponentsInChildren<Probe>(true)) {
            if (probe != this) grandchildLabelsSeenInAwake.push_back(probe->label);
        }
    }
    void OnEnable() override { Journal().push_back("OnEnable " + label); }
    void OnDisable() override { Journal().push_back("OnDisable " + label); }
    void OnDestroy() override { Journal().push_back("OnDestroy " + label); }
};

// Its field setter fails while `failing` is set: a file that validated can still fail later.
class Fragile : public eng::Component {
public:
    static inline bool failing = false;
};

// Collects engine log messages of one severity while it lives.
class LogCapture {
public:
    explicit LogCapture(eng::LogType type)
        : _id(eng::Log::AddHandler([this, type](const std::string& text, const std::string&, eng::LogType t) {
              if (t == type) messages.push_back(text);
          })) {}
    ~LogCapture() { eng::Log::RemoveHandler(_id); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::string> messages;

private:
    int _id;
};

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        Fragile::failing = false;
        eng::ComponentRegistry::Register<Mover>("Mover", [](Mover& m, const eng::FieldReader& f) {
            m.speed = f.Optional<float>("speed", 1.0f);
            m.lives = f.Optional<int>("lives", 3);
        });
        eng::ComponentRegistry::Register<Probe>(
            "Probe", [](Probe& p, const eng::FieldReader& f) { p.label = f.Required<std::string>("label"); });
        eng::ComponentRegistry::Register<Fragile>("Fragile", [](Fragile&, const eng::FieldReader& f) {
            if (Fragile::failing) f.LocationOf("mood").Fail("the component refuses today");
        });
    }
    void TearDown() override {
        for (const char* type : {"Mover", "Probe", "Fragile"}) eng::ComponentRegistry::Unregister(type);
    }

    // Every object of every loaded scene and the persistent one, depth first.
    std::size_t ObjectCount() const {
        std::size_t n = 0;
        for (auto* root : engine.AllRoots()) n += CountTree(*root);
        return n;
    }
    static std::size_t CountTree(const eng::SceneObject& o) {
        std::size_t n = 1;
        for (const auto& c : o.Children()) n += CountTree(*c);
        return n;
    }

    testing_content::TempContentDir content;
    eng::Engine engine;
};

}  // namespace scene_test
