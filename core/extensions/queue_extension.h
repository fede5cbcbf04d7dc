#pragma once
// Walks over queues without dequeuing.
#include <deque>
#include <queue>

namespace Corvane::Common::Extensions {

class QueueExtension {
public:
    // action(item) for each queued item from the head; the queue is left as it was.
    template <class T, class A, class F>
    static void ForEach(const std::deque<T, A>& queue, F&& action) {
        for (const auto& item : queue) action(item);
    }
    template <class T, class C, class F>
    static void ForEach(const std::queue<T, C>& queue, F&& action) {
        for (const auto& item : Underlying(queue)) action(item);
    }

private:
    // std::queue keeps its container as the protected member `c`; a derived class may name it.
    template <class T, class C>
    static const C& Underlying(const std::queue<T, C>& queue) {
        struct Access : std::queue<T, C> {
            static const C& Of(const std::queue<T, C>& q) { return q.*(&Access::c); }
        };
        return Access::Of(queue);
    }
};

}  // namespace Corvane::Common::Extensions
