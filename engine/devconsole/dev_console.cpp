/*
 * Picks the console at compile time: with DW_DEV_CONSOLE set, an ImGuiConsole on the given input
 * and renderer; otherwise null, both parameters unused.
 */
#include "engine/devconsole/dev_console.h"

#if DW_DEV_CONSOLE
#include "engine/devconsole/imgui_console.h"
#endif

namespace eng::devconsole {

std::unique_ptr<DevConsole> CreateDevConsole([[maybe_unused]] InputQueue& input,
                                             [[maybe_unused]] render::Renderer& renderer) {
#if DW_DEV_CONSOLE
    return std::make_unique<ImGuiConsole>(input, renderer);
#else
    return nullptr;
#endif
}

}  // namespace eng::devconsole
