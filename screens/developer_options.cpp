/*
 * Keeps the two pointers the console's options act on and runs those options. Attach stores both
 * pointers and returns a numbered Attachment; ending it clears them only while its number is still
 * in force, so scopes may end in either order. Options wraps Close and ClearSavedData as
 * callbacks, which read the pointers when run, not when listed.
 */
#include "screens/developer_options.h"

#include <algorithm>
#include <utility>

#include "engine/devconsole/dev_console.h"
#include "engine/log.h"
#include "engine/store/kv_store.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

DeveloperOptions& DeveloperOptions::Current() {
    static DeveloperOptions instance;
    return instance;
}

DeveloperOptions::Attachment::~Attachment() { Release(); }

// The source is left with id 0, so its destructor releases nothing.
DeveloperOptions::Attachment::Attachment(Attachment&& other) noexcept : _id(std::exchange(other._id, 0)) {}

DeveloperOptions::Attachment& DeveloperOptions::Attachment::operator=(Attachment&& other) noexcept {
    if (this != &other) {
        Release();
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

void DeveloperOptions::Attachment::Release() {
    auto& options = Current();
    // If attachment 2 has replaced 1, ending 1 finds 2 in force and leaves the newer pointers
    // alone.
    if (_id != 0 && options._attachment == _id) {
        options._store = nullptr;
        options._console = nullptr;
        options._attachment = 0;
    }
    _id = 0;
}

DeveloperOptions::Attachment DeveloperOptions::Attach(eng::KeyValueStore* store, eng::devconsole::DevConsole* console) {
    _store = store;
    _console = console;
    // Incremented before use, so the first id is 1 and 0 stays free to mean none.
    _attachment = ++_lastAttachment;
    return Attachment(_attachment);
}

void DeveloperOptions::OnPropertyChanged(std::string name) { PropertyChanged.OnNext({this, std::move(name)}); }

void DeveloperOptions::Close() {
    if (_console != nullptr) _console->SetOpen(false);
}

void DeveloperOptions::ClearSavedData() {
    if (_store == nullptr) {
        eng::Log::Error(
            "[DeveloperOptions] Clear saved data: no save store is attached, so nothing was deleted "
            "(the game attaches its store at start-up: DeveloperOptions::Current().Attach)");
        return;
    }
    try {
        _store->DeleteAll();
        eng::Log::Info("[DeveloperOptions] Every saved key of " + _store->Path().string() +
                       " was deleted; the running game keeps what it holds until it writes again");
    } catch (const eng::StoreError& e) {
        eng::Log::Error(std::string("[DeveloperOptions] Clear saved data: nothing was deleted: ") + e.what());
    }
}

std::vector<DeveloperOptions::Option> DeveloperOptions::Options() {
    std::vector<Option> options = {
        {{"Close"}, {0}, [this] { Close(); }},
        {{"Clear saved data"}, {1}, [this] { ClearSavedData(); }},
    };
    // Stable, so options of equal SortPriority keep the order they are written in above.
    std::stable_sort(options.begin(), options.end(),
                     [](const Option& a, const Option& b) { return a.order.SortPriority < b.order.SortPriority; });
    return options;
}

}  // namespace Nimbrel::HyperCasualTemplate::Gui
