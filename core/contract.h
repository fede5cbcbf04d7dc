#pragma once
// The base of every contract: the plain object a manager publishes its state and
// takes its requests through. Concrete contracts derive from Contract<T> (contract_t.h);
// the base itself is `Contract<>` (C++ cannot have a class and a class template of one name).
#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/rx/disposable.h"

namespace Corvane::Common {

template <class T = void>
class Contract;

// A bundle of reactive properties and commands owned by one target. Held by
// std::shared_ptr; the target is watched, so a destroyed owner reads as null
// and never matches a newer object that happens to reuse its address.
template <>
class Contract<void> : public eng::rx::IDisposable {
public:
    // Documents a contract member. Annotate with the DW_CONTRACT_* macros below,
    // which leave a static constexpr marker named `<member>Annotation` beside it.
    struct DescriptionAttribute {
        constexpr DescriptionAttribute() = default;
        constexpr explicit DescriptionAttribute(std::string_view description) : Description(description) {}
        std::string_view Description;  // empty when not given
    };
    // A command other components execute to ask the owner to act.
    struct InputAttribute : DescriptionAttribute {
        using DescriptionAttribute::DescriptionAttribute;
    };
    // A property or event the owner publishes.
    struct OutputAttribute : DescriptionAttribute {
        using DescriptionAttribute::DescriptionAttribute;
    };
    // A member meant for the owner's own use.
    struct InternalAttribute : DescriptionAttribute {
        using DescriptionAttribute::DescriptionAttribute;
    };

    ~Contract() override = default;

    // The owner the contract is bound to (for managers: the manager's scene object);
    // null when unset or once that object is gone.
    eng::Object* Target() const { return _target.Get(); }
    void SetTarget(eng::Object* target) { _target = eng::WeakRef<eng::Object>(target); }

    // Tells apart several contracts of one type bound to the same target; managers use "".
    const std::string& Identifier() const { return _identifier; }
    void SetIdentifier(std::string identifier) { _identifier = std::move(identifier); }

    // Called exactly once, right after a contract is bound to its target by Contract<T>.
    virtual void Initialize() {}
    // Ends the contract; overrides must call their base's Dispose.
    void Dispose() override {}

protected:
    Contract() = default;
    Contract(const Contract&) = delete;
    Contract& operator=(const Contract&) = delete;

private:
    eng::WeakRef<eng::Object> _target;
    std::string _identifier;
};

}  // namespace Corvane::Common

// Member annotations for contracts, e.g.
//   DW_CONTRACT_INPUT(OnUpgrade, "Buy one level of an upgrade");
//   eng::rx::ReactiveCommand<int> OnUpgrade;
// The description is optional. They carry no behaviour; tools and readers find
// `CData::OnUpgradeAnnotation` and its kind through the type.
#define DW_CONTRACT_INPUT(member, ...) \
    static constexpr ::Corvane::Common::Contract<>::InputAttribute member##Annotation { __VA_ARGS__ }
#define DW_CONTRACT_OUTPUT(member, ...) \
    static constexpr ::Corvane::Common::Contract<>::OutputAttribute member##Annotation { __VA_ARGS__ }
#define DW_CONTRACT_INTERNAL(member, ...) \
    static constexpr ::Corvane::Common::Contract<>::InternalAttribute member##Annotation { __VA_ARGS__ }
