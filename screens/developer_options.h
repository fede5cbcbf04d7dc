#pragma once
// The options the developer console shows: close the console and clear every saved key.
// One process-wide instance; the app attaches the save store and the console it acts on
// for as long as both live (Attach returns the scope of that).
#include <functional>
#include <string>
#include <vector>

#include "engine/rx/subject.h"

namespace eng {
class KeyValueStore;
namespace devconsole {
class DevConsole;
}
}  // namespace eng

namespace Nimbrel::HyperCasualTemplate::Gui {

// Main thread only.
class DeveloperOptions {
public:
    // ---- Annotations that describe an option to the console ----
    // The name the console shows.
    struct Label {
        std::string Name;
    };
    // The step of a numeric option.
    struct Step {
        double Increment = 1;
    };
    // The bounds of a numeric option.
    struct Range {
        double Min = 0;
        double Max = 0;
    };
    // Lower shows first.
    struct Order {
        int SortPriority = 0;
    };
    // One option as the console lists it: an action under a label.
    struct Option {
        Label label;
        Order order;
        std::function<void()> run;
    };

    // What PropertyChanged carries: the options object and the property's name.
    struct PropertyChange {
        DeveloperOptions* sender = nullptr;
        std::string name;
    };

    // While alive, the options act on `store` and `console`; when destroyed they act on
    // neither again. Move-only. A newer attachment replaces the one in force; ending
    // one that was replaced changes nothing, ending the one in force leaves none.
    class Attachment {
    public:
        Attachment() = default;
        ~Attachment();
        Attachment(Attachment&& other) noexcept;
        Attachment& operator=(Attachment&& other) noexcept;
        Attachment(const Attachment&) = delete;
        Attachment& operator=(const Attachment&) = delete;

    private:
        friend class DeveloperOptions;
        explicit Attachment(unsigned id) : _id(id) {}
        void Release();
        unsigned _id = 0;
    };

    // The one instance, made when first asked for; it lives until the process ends.
    static DeveloperOptions& Current();

    // Raised by OnPropertyChanged.
    eng::rx::Subject<PropertyChange> PropertyChanged;

    // Makes `store` the store ClearSavedData wipes and `console` the one Close hides (either
    // may be null) until the returned attachment is destroyed.
    [[nodiscard]] Attachment Attach(eng::KeyValueStore* store, eng::devconsole::DevConsole* console);

    // Raises PropertyChanged with this object and `name`.
    void OnPropertyChanged(std::string name);
    // Hides the developer console's panel; nothing when no console is attached.
    void Close();
    // Deletes every key of the attached save store; the running game's data in memory is
    // not touched, so the game keeps playing with what it holds until it writes again.
    // Without a store, or when the store refuses, logs an error naming why and the file,
    // and deletes nothing.
    void ClearSavedData();

    // The options in the order the console shows them (by SortPriority).
    std::vector<Option> Options();

    // Authored on, read by nothing in the game.
    bool ShowNewArsenal() const { return _showNewArsenal; }
    // The store and console attached now, or null.
    eng::KeyValueStore* Store() const { return _store; }
    eng::devconsole::DevConsole* Console() const { return _console; }

    DeveloperOptions(const DeveloperOptions&) = delete;
    DeveloperOptions& operator=(const DeveloperOptions&) = delete;

private:
    DeveloperOptions() = default;

    bool _showNewArsenal = true;
    eng::KeyValueStore* _store = nullptr;
    eng::devconsole::DevConsole* _console = nullptr;
    unsigned _attachment = 0;  // id of the attachment in force; 0: none
    unsigned _lastAttachment = 0;
};

}  // namespace Nimbrel::HyperCasualTemplate::Gui
