// Built only with the console (DW_DEV_CONSOLE); a release build compiles nothing here.
#if DW_DEV_CONSOLE
#include "engine/devconsole/imgui_console.h"

#include <backends/imgui_impl_sdlrenderer.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/engine.h"
#include "engine/exceptions.h"
#include "engine/log.h"
#include "engine/platform/input_queue.h"
#include "engine/render/renderer.h"

namespace eng::devconsole {

struct ImGuiConsole::Pages {
    struct Entry {
        int id;
        std::string title;
        Page page;
    };
    std::vector<Entry> entries;  // in the order added
    int nextId = 1;
};

namespace {

// Makes `context` current for the scope: each console has its own, and ImGui has one
// current context per process.
class ContextScope {
public:
    explicit ContextScope(ImGuiContext* context) : _previous(ImGui::GetCurrentContext()), _context(context) {
        ImGui::SetCurrentContext(context);
    }
    // The scope's own context is never put back: it may have been destroyed inside the scope,
    // and ImGui's allocator counts through the current context, so a dangling one writes
    // into freed memory.
    ~ContextScope() {
        if (_previous != _context) ImGui::SetCurrentContext(_previous);
    }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    ImGuiContext* _previous;
    ImGuiContext* _context;
};

// ImGui's key slots are the engine's key numbers.
int Slot(Key key) { return static_cast<int>(key); }

// The mouse button ImGui knows a pointer press as: a finger is the left button.
int ImGuiButton(const PointerEvent& pointer) {
    switch (pointer.button) {
        case 2: return 2;
        case 3: return 1;
        default: return 0;
    }
}

}  // namespace

class ImGuiConsole::Widgets final : public ConsoleUi {
public:
    void Text(std::string_view text) override { ImGui::TextUnformatted(text.data(), text.data() + text.size()); }
    bool Button(std::string_view label) override { return ImGui::Button(std::string(label).c_str()); }
    void SameLine() override { ImGui::SameLine(); }
    void Separator() override { ImGui::Separator(); }
    bool Section(std::string_view title, bool openAtFirst) override {
        return ImGui::CollapsingHeader(std::string(title).c_str(), openAtFirst ? ImGuiTreeNodeFlags_DefaultOpen : 0);
    }
};

ImGuiConsole::ImGuiConsole(InputQueue& input, render::Renderer& renderer)
    : _renderer(&renderer), _pages(std::make_shared<Pages>()) {
    // CreateContext makes the new context current when none is; each console makes its own
    // current only inside a ContextScope, so that none is left current once it is gone.
    ImGuiContext* const previous = ImGui::GetCurrentContext();
    _context = ImGui::CreateContext();
    ImGui::SetCurrentContext(previous);
    {
        ContextScope scope(_context);
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;  // a developer tool writes no files beside the game
        io.LogFilename = nullptr;
        io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
        const std::pair<ImGuiKey_, Key> keys[] = {
            {ImGuiKey_Tab, Key::Tab},
            {ImGuiKey_LeftArrow, Key::Left},
            {ImGuiKey_RightArrow, Key::Right},
            {ImGuiKey_UpArrow, Key::Up},
            {ImGuiKey_DownArrow, Key::Down},
            {ImGuiKey_PageUp, Key::PageUp},
            {ImGuiKey_PageDown, Key::PageDown},
            {ImGuiKey_Home, Key::Home},
            {ImGuiKey_End, Key::End},
            {ImGuiKey_Delete, Key::Delete},
            {ImGuiKey_Backspace, Key::Backspace},
            {ImGuiKey_Space, Key::Space},
            {ImGuiKey_Enter, Key::Return},
            {ImGuiKey_Escape, Key::Escape},
            {ImGuiKey_A, Key::A},
            {ImGuiKey_C, Key::C},
            {ImGuiKey_V, Key::V},
            {ImGuiKey_X, Key::X},
            {ImGuiKey_Y, Key::Y},
            {ImGuiKey_Z, Key::Z},
        };
        for (const auto& [imgui, key] : keys) io.KeyMap[imgui] = Slot(key);
        ImGui::StyleColorsDark();
        ImGui_ImplSDLRenderer_Init(renderer.Native());
    }
    try {
        _claim = input.SetClaimant([this](const InputEvent& event) { return Claim(event); });
    } catch (...) {
        ContextScope scope(_context);
        ImGui_ImplSDLRenderer_Shutdown();
        ImGui::DestroyContext(_context);
        throw;
    }
}

bool ImGuiConsole::AContextIsCurrent() { return ImGui::GetCurrentContext() != nullptr; }

ImGuiConsole::~ImGuiConsole() {
    _claim.Dispose();
    ContextScope scope(_context);
    ImGui_ImplSDLRenderer_Shutdown();  // its font texture goes before the renderer does
    ImGui::DestroyContext(_context);
}

void ImGuiConsole::SetOpen(bool open) {
    if (open == _capture.Open()) return;
    _capture.SetOpen(open);
    _queued.clear();
    _focusOnOpen = open;
    ResetImGuiInput();
}

rx::Disposable ImGuiConsole::AddPage(std::string title, Page page) {
    if (!page) throw ArgumentNullException("page");
    if (title.empty()) throw std::invalid_argument("A developer console page needs a title: its window shows it");
    const auto& entries = _pages->entries;
    if (std::any_of(entries.begin(), entries.end(), [&](const Pages::Entry& e) { return e.title == title; })) {
        throw std::invalid_argument("The developer console already has a page titled '" + title +
                                    "': give each page its own title");
    }
    const int id = _pages->nextId++;
    _pages->entries.push_back({id, std::move(title), std::move(page)});
    std::weak_ptr<Pages> weak = _pages;
    return rx::Disposable::Create([weak, id] {
        if (auto pages = weak.lock()) std::erase_if(pages->entries, [id](const Pages::Entry& e) { return e.id == id; });
    });
}

bool ImGuiConsole::Claim(const InputEvent& event) {
    const bool wasOpen = _capture.Open();
    const bool taken = _capture.Takes(event);
    if (_capture.AskedToToggle()) {
        SetOpen(!wasOpen);
        return taken;
    }
    if (!wasOpen) return taken;
    if (std::holds_alternative<PointerEvent>(event)) _outputSize = _renderer->OutputSize();
    // ImGui hears every pointer and key event while open, taken or not: a click on the game
    // must take its focus away as much as a click on it gives it.
    if (std::holds_alternative<PointerEvent>(event) || std::holds_alternative<KeyEvent>(event)) {
        _queued.push_back(event);
    }
    return taken;
}

void ImGuiConsole::ResetImGuiInput() {
    ContextScope scope(_context);
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
    std::fill(std::begin(io.MouseDown), std::end(io.MouseDown), false);
    std::fill(std::begin(io.KeysDown), std::end(io.KeysDown), false);
}

void ImGuiConsole::ApplyQueuedInput(glm::vec2 scale) {
    ImGuiIO& io = ImGui::GetIO();
    bool buttonChanged[3] = {false, false, false};
    bool anyButtonChanged = false;
    std::vector<int> keysChanged;
    while (!_queued.empty()) {
        const InputEvent& event = _queued.front();
        if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
            const ImVec2 position(pointer->position.x * scale.x, pointer->position.y * scale.y);
            const bool moves = position.x != io.MousePos.x || position.y != io.MousePos.y;
            const bool press = pointer->phase != PointerPhase::Move;
            const int button = ImGuiButton(*pointer);
            // A press must be seen where it happened: nothing moves the mouse after a
            // button changed in this frame, and a button changes once per frame.
            if ((anyButtonChanged && moves) || (press && buttonChanged[button])) break;
            io.MousePos = position;
            if (press) {
                io.MouseDown[button] = pointer->phase == PointerPhase::Down;
                buttonChanged[button] = anyButtonChanged = true;
            }
        } else if (const auto* key = std::get_if<KeyEvent>(&event)) {
            const int slot = Slot(key->key);
            if (std::find(keysChanged.begin(), keysChanged.end(), slot) != keysChanged.end()) break;
            if (key->key != Key::Unknown) {
                io.KeysDown[slot] = key->down;
                keysChanged.push_back(slot);
            }
        }
        _queued.pop_front();
    }
}

void ImGuiConsole::Draw(render::Renderer& renderer) {
    if (!_capture.Open()) return;
    const render::Size picture = renderer.OutputSize();
    if (picture.width <= 0 || picture.height <= 0) return;
    ContextScope scope(_context);
    ImGuiIO& io = ImGui::GetIO();
    // Pointer positions arrive in output pixels; a frame drawn at a lower render scale is
    // a smaller picture stretched over the output.
    const render::Size output = _outputSize.width > 0 ? _outputSize : picture;
    _scale = {static_cast<float>(picture.width) / static_cast<float>(output.width),
              static_cast<float>(picture.height) / static_cast<float>(output.height)};
    io.DisplaySize = ImVec2(static_cast<float>(picture.width), static_cast<float>(picture.height));
    // Whole steps keep the built-in bitmap font sharp; a phone's tall screen gets 2 or 3.
    io.FontGlobalScale = std::max(1.0f, std::floor(static_cast<float>(picture.height) / 700.0f));
    const Engine* engine = Engine::TryCurrent();
    const double delta = engine != nullptr ? engine->GetTime().unscaledDeltaTime : 0;
    io.DeltaTime = delta > 0 ? static_cast<float>(delta) : 1.0f / 60.0f;  // ImGui refuses a zero step
    ApplyQueuedInput(_scale);

    ImGui_ImplSDLRenderer_NewFrame();
    ImGui::NewFrame();
    std::vector<render::Rect> windows;
    Widgets widgets;
    float offset = 10;
    // A snapshot: a page may add or remove pages while it draws.
    const auto entries = _pages->entries;
    for (const auto& entry : entries) {
        ImGui::SetNextWindowPos(ImVec2(offset, offset), ImGuiCond_FirstUseEver);
        if (_focusOnOpen && &entry == &entries.front()) ImGui::SetNextWindowFocus();
        offset += 30;
        if (ImGui::Begin(entry.title.c_str(), nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
            try {
                entry.page(widgets);
                _pageErrors.erase(entry.title);
            } catch (const std::exception& e) {
                // Once per distinct message: the page runs every frame.
                auto& last = _pageErrors[entry.title];
                if (last != e.what()) Log::Error("Developer console page '" + entry.title + "': " + e.what());
                last = e.what();
            }
        }
        const ImVec2 at = ImGui::GetWindowPos();
        const ImVec2 size = ImGui::GetWindowSize();
        windows.push_back({at.x / _scale.x, at.y / _scale.y, size.x / _scale.x, size.y / _scale.y});
        ImGui::End();
    }
    _focusOnOpen = false;
    const bool focused = ImGui::IsWindowFocused(ImGuiFocusedFlags_AnyWindow);
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    _capture.SetDrawn(std::move(windows), focused);
}

}  // namespace eng::devconsole
#endif
