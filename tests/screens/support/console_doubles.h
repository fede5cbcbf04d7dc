#pragma once
// Test doubles of the developer console: one that keeps its pages and open state, and a
// page surface that writes down what a page shows and clicks one button by its label.
#include <string>
#include <string_view>
#include <vector>

#include "engine/devconsole/console_ui.h"
#include "engine/devconsole/dev_console.h"

namespace screenstest {

class RecordingConsole final : public eng::devconsole::DevConsole {
public:
    bool open = true;
    std::vector<std::pair<std::string, Page>> pages;

    bool IsOpen() const override { return open; }
    void SetOpen(bool value) override { open = value; }
    eng::rx::Disposable AddPage(std::string title, Page page) override {
        pages.emplace_back(title, std::move(page));
        return eng::rx::Disposable::Create(
            [this, title] { std::erase_if(pages, [&](const auto& entry) { return entry.first == title; }); });
    }
    void Draw(eng::render::Renderer&) override {}
};

// Every section is unfolded; Button returns true for the label in `press` only.
class ScriptedUi final : public eng::devconsole::ConsoleUi {
public:
    explicit ScriptedUi(std::string press = {}) : _press(std::move(press)) {}

    std::vector<std::string> texts;
    std::vector<std::string> buttons;

    void Text(std::string_view text) override { texts.emplace_back(text); }
    bool Button(std::string_view label) override {
        buttons.emplace_back(label);
        return label == _press;
    }
    void SameLine() override {}
    void Separator() override {}
    bool Section(std::string_view, bool) override { return true; }

private:
    std::string _press;
};

}  // namespace screenstest
