#pragma once
// The developer console on Dear ImGui (Debian's libimgui), drawn through the package's
// SDL_Renderer backend. Fed from the engine's own input events rather than SDL's, so the
// window and the headless driver run it the same way. Built only with DW_DEV_CONSOLE.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/devconsole/dev_console.h"
#include "engine/devconsole/input_capture.h"
#include "engine/platform/input_event.h"
#include "engine/render/geometry.h"

struct ImGuiContext;

namespace eng::devconsole {

// See DevConsole. Holds its own ImGui context, so several consoles (tests) may live at once.
class ImGuiConsole final : public DevConsole {
public:
    // Takes input from `input` (as its claimant) and draws with `renderer`'s device. Throws
    // InvalidOperationException when `input` already has a claimant.
    ImGuiConsole(InputQueue& input, render::Renderer& renderer);
    ~ImGuiConsole() override;
    ImGuiConsole(const ImGuiConsole&) = delete;
    ImGuiConsole& operator=(const ImGuiConsole&) = delete;

    // Whether ImGui has a current context outside a console's own calls. It never should:
    // ImGui counts allocations through the current one, so a context left current after it
    // was destroyed makes the next console write into freed memory.
    static bool AContextIsCurrent();

    bool IsOpen() const override { return _capture.Open(); }
    void SetOpen(bool open) override;
    rx::Disposable AddPage(std::string title, Page page) override;
    void Draw(render::Renderer& renderer) override;

private:
    struct Pages;
    class Widgets;

    // The claimant: queues the event for ImGui while open, and says whether it is taken.
    bool Claim(const InputEvent& event);
    // Hands ImGui the queued input, at most one change of each button and key per frame
    // (ImGui of this version samples states, so a press and release in one frame would
    // be lost): the rest waits for the next frame.
    void ApplyQueuedInput(glm::vec2 scale);
    void ResetImGuiInput();

    render::Renderer* _renderer;
    ImGuiContext* _context = nullptr;
    InputCapture _capture;
    std::shared_ptr<Pages> _pages;
    std::deque<InputEvent> _queued;  // for ImGui, in output pixels
    render::Size _outputSize;        // the output as the input step measured it
    glm::vec2 _scale{1, 1};          // picture pixels per output pixel, as last drawn
    bool _focusOnOpen = false;
    std::map<std::string, std::string> _pageErrors;  // last error logged per page
    rx::Disposable _claim;                           // last: the claimant uses everything above
};

}  // namespace eng::devconsole
