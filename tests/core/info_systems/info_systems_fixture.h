#pragma once
// Shared pieces of the info/system tests: a log capture, a journal that infos and systems
// write their calls to in order, a gate that stands for a contract registered later, a
// lifetime counter for coroutine frames, and the fixture with a fresh engine and registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/info_systems/infos.h"
#include "core/singleton.h"
#include "engine/async/task.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/rx/reactive_property.h"
#include "engine/scene_object.h"

namespace info_systems_test {

// Every engine log message while it exists.
class LogCapture {
public:
    struct Entry {
        eng::LogType type;
        std::string text;
    };
    LogCapture() {
        _id = eng::Log::AddHandler([this](const std::string& text, const std::string&, eng::LogType type) {
            entries.push_back({type, text});
        });
    }
    ~LogCapture() { eng::Log::RemoveHandler(_id); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> TextsOf(eng::LogType type) const {
        std::vector<std::string> out;
        for (auto& e : entries) {
            if (e.type == type) out.push_back(e.text);
        }
        return out;
    }
    std::vector<Entry> entries;

private:
    int _id = 0;
};

// The calls of test infos and systems, in the order they happened.
struct Journal {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
};

// Stands for a contract that gets registered at some later point: awaiting it suspends
// until Open().
class Gate {
public:
    void Open() { _open.SetValue(true); }
    eng::async::Task<> Wait() { co_await _open.AsObservable().First([](const bool& open) { return open; }); }

private:
    eng::rx::ReactiveProperty<bool> _open{false};
};

// Counts live instances; put one in a coroutine frame to see when the frame is freed.
struct LifetimeCounter {
    explicit LifetimeCounter(int& live) : _live(&live) { ++*_live; }
    ~LifetimeCounter() { --*_live; }
    LifetimeCounter(const LifetimeCounter&) = delete;
    LifetimeCounter& operator=(const LifetimeCounter&) = delete;

private:
    int* _live;
};

// A fresh engine and registry per test; frames of 1/60 s.
class InfoSystemsTest : public ::testing::Test {
protected:
    InfoSystemsTest() { Corvane::Common::Singleton<Corvane::Common::InfoSystems::SystemImplementation::Infos>::ResetForTests(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(1.0 / 60);
    }
    Corvane::Common::InfoSystems::SystemImplementation::Infos& Registry() {
        return *Corvane::Common::InfoSystems::SystemImplementation::Infos::Instance();
    }

    LogCapture log;  // declared first: it outlives the engine, whose shutdown may log
    Journal journal;
    eng::Engine engine;
};

}  // namespace info_systems_test
