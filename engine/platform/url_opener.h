#pragma once
// Sends the player to a web page (the app's store page) in the system's browser or store
// application, when the address is one the game may open.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/current_instance.h"

namespace eng {

// Open hands the address to the system (SDL_OpenURL), the window build's mode;
// RecordOnly only records it (headless runs and tests never start a browser).
enum class UrlOpenMode { Open, RecordOnly };

// Opens addresses that pass WhyUrlRefused for its hosts (engine/platform/url_check.h)
// and refuses, with a logged error, everything else. Every accepted address is recorded,
// whatever the mode. The newest opener alive is the current one. Main thread only.
class UrlOpener {
public:
    // Recorded addresses kept; older ones are dropped.
    static constexpr std::size_t kRecordCapacity = 64;

    // `allowedHosts`: the hosts addresses may be on, each passing WhyHostRefused (checked
    // by the configuration that names them). Throws std::invalid_argument naming the first
    // host that does not, so an opener can never trust a malformed host.
    UrlOpener(std::vector<std::string> allowedHosts, UrlOpenMode mode);
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // The newest opener alive; throws InvalidOperationException naming the fix when none is.
    static UrlOpener& Current();
    static UrlOpener* TryCurrent();

    // True when `url` was accepted and, in Open mode, the system took it. A refused
    // address logs the error "[UrlOpener] Refused to open '<url>': <reason>" and goes no
    // further; a system that cannot open it logs "[UrlOpener] Could not open ..." with
    // SDL's reason. Never throws.
    bool Open(std::string_view url);

    UrlOpenMode Mode() const { return _mode; }
    const std::vector<std::string>& AllowedHosts() const { return _allowedHosts; }
    // The newest accepted addresses, oldest first.
    const std::deque<std::string>& Opened() const { return _opened; }

private:
    std::vector<std::string> _allowedHosts;
    UrlOpenMode _mode;
    std::deque<std::string> _opened;
    CurrentInstance<UrlOpener> _current{*this};  // last member: see engine/current_instance.h
};

}  // namespace eng
