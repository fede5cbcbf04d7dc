/*
 * Checks an address against the hosts fixed at construction, records it and, in Open mode, hands
 * it to SDL. Open runs in that order, so a refused address is neither recorded nor passed on. The
 * constructor checks the hosts first, as WhyUrlRefused compares against the list without testing
 * its entries.
 */
#include "engine/platform/url_opener.h"

#include <SDL2/SDL.h>

#include <stdexcept>

#include "engine/log.h"
#include "engine/platform/url_check.h"

namespace eng {

UrlOpener::UrlOpener(std::vector<std::string> allowedHosts, UrlOpenMode mode)
    : _allowedHosts(std::move(allowedHosts)), _mode(mode) {
    for (std::size_t i = 0; i < _allowedHosts.size(); ++i) {
        if (auto why = WhyHostRefused(_allowedHosts[i])) {
            throw std::invalid_argument("UrlOpener: allowedHosts[" + std::to_string(i) + "] '" +
                                        PrintableUrl(_allowedHosts[i]) + "' " + *why);
        }
    }
}

UrlOpener* UrlOpener::TryCurrent() { return CurrentInstance<UrlOpener>::TryGet(); }

UrlOpener& UrlOpener::Current() {
    return CurrentInstance<UrlOpener>::Get(
        "No UrlOpener is open: the game's services make one at boot; a test makes its own "
        "(eng::UrlOpener opener{{\"store.example\"}, eng::UrlOpenMode::RecordOnly})");
}

bool UrlOpener::Open(std::string_view url) {
    if (auto why = WhyUrlRefused(url, _allowedHosts)) {
        Log::Error("[UrlOpener] Refused to open '" + PrintableUrl(url) + "': the address " + *why);
        return false;
    }
    // Recorded before the system is asked, so an address that SDL fails to open is still in
    // Opened.
    _opened.emplace_back(url);
    // The 65th address pushes out the first.
    if (_opened.size() > kRecordCapacity) _opened.pop_front();
    if (_mode == UrlOpenMode::RecordOnly) return true;
    // SDL starts the system's opener with the address as one argument, no shell between;
    // the check above already kept out every byte two programs might read differently.
    const std::string address(url);
    // address is a copy because SDL needs a null-terminated string, which a string_view does not
    // promise.
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Error("[UrlOpener] Could not open '" + address + "': " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace eng
