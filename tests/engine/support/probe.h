#pragma once
// A behaviour that writes every lifecycle call it receives into a shared journal as
// "<name>.<Hook>", so tests can compare whole call orders at once.
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/engine.h"

namespace dwtest {

// Declare a journal before the engine: the engine's shutdown still writes OnDisable and
// OnDestroy into it.
using Journal = std::vector<std::string>;

class Probe : public eng::Behaviour {
public:
    Probe(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}

    // Optional extra work per hook, run after the hook is journalled.
    std::function<void()> onAwake, onEnable, onStart, onFixedUpdate, onUpdate, onLateUpdate, onDisable, onDestroy;

protected:
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void FixedUpdate() override { Note("FixedUpdate", onFixedUpdate); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

private:
    void Note(const char* hook, const std::function<void()>& extra) {
        _journal.push_back(_name + "." + hook);
        if (extra) extra();
    }
    Journal& _journal;
    std::string _name;
};

// Keeps physics steps out of journals that are about other phases.
inline void NoPhysicsSteps(eng::Engine& engine) { engine.GetTime().fixedDeltaTime = 10; }

// A plain component (not a behaviour) that journals Awake and OnDestroy.
class PlainProbe : public eng::Component {
public:
    PlainProbe(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}

protected:
    void Awake() override { _journal.push_back(_name + ".Awake"); }
    void OnDestroy() override { _journal.push_back(_name + ".OnDestroy"); }

private:
    Journal& _journal;
    std::string _name;
};

}  // namespace dwtest
