#pragma once
// A scenario: one reusable reaction to the values of a stream.
namespace Corvane::Common {

// What to do with each value of a stream; subscribe it with
// Extensions::IObservableExtensions::SubscribeScenario (core/observable_extensions.h).
template <class T>
class Scenario {
public:
    virtual ~Scenario() = default;
    virtual void Run(T args) = 0;
};

}  // namespace Corvane::Common
