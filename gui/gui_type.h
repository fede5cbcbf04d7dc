#pragma once
// A controller class as a value: the key Show, TryGet and the close-by-class
// operations of the GUI manager take when the class is not known at compile time.
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/component.h"
#include "engine/type_name.h"

namespace Nimbrel::Gui {

// Made with GuiType::Of<T>(); cheap to copy. T is usually a GuiController subclass,
// but any polymorphic class works: an interface a controller implements, or the
// backdrop's Modal in CloseAllExcept.
class GuiType {
public:
    // The key of class T.
    template <class T>
    static GuiType Of() {
        static_assert(std::is_polymorphic_v<T>, "a GUI type is a class with virtual members (a component or an interface)");
        return GuiType(typeid(T), [](const eng::Component& component) {
            return dynamic_cast<const T*>(&component) != nullptr;
        });
    }

    // The class itself, for lookups keyed by type.
    const std::type_info& Info() const { return *_info; }
    std::type_index Index() const { return std::type_index(*_info); }
    // With namespaces ("Nimbrel::Gui::LobbyScreen"): what warnings and errors name.
    const std::string& FullName() const { return FullNameOf(*_info); }
    // Without namespaces ("LobbyScreen"): the template name and what the history keeps.
    const std::string& ShortName() const { return ShortNameOf(*_info); }

    // `component` is a T: of the class itself, a class derived from it, or one implementing it.
    bool Matches(const eng::Component& component) const { return _matches(component); }
    // `component`'s own class is exactly T (CloseAllExcept keeps only exact classes).
    bool IsExactly(const eng::Component& component) const { return typeid(component) == *_info; }

    friend bool operator==(const GuiType& a, const GuiType& b) { return *a._info == *b._info; }

    // The part of a full class name after its last "::".
    static std::string ShortNameOf(const std::string& fullName);
    // The names of `type`, worked out once per type: every show and close names its
    // class, and demangling was a fifth of the cost of a show.
    static const std::string& FullNameOf(const std::type_info& type);
    static const std::string& ShortNameOf(const std::type_info& type);

private:
    using Matcher = bool (*)(const eng::Component&);
    GuiType(const std::type_info& info, Matcher matches) : _info(&info), _matches(matches) {}

    const std::type_info* _info;
    Matcher _matches;
};

// The full and the short name of a live component's own class, for messages that name it.
inline const std::string& FullClassName(const eng::Component& component) {
    return GuiType::FullNameOf(typeid(component));
}
inline const std::string& ShortClassName(const eng::Component& component) {
    return GuiType::ShortNameOf(typeid(component));
}

}  // namespace Nimbrel::Gui
