#pragma once
// The base of everything the engine owns (scene objects and components): an
// instance id, a name and a life token that weak references watch.
#include <memory>
#include <string>

namespace eng {

class Object;

namespace detail {
struct Life {
    Object* object;
};
}  // namespace detail

// Engine objects are owned by the engine (scenes own objects, objects own their
// components); everybody else holds raw pointers that stay valid until the
// deferred destruction at the end of the frame, or a `WeakRef` that knows when
// the object is gone.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the process; negative, like ids of objects made at run time.
    int GetInstanceID() const { return _id; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // True from the Destroy call on (for it, a parent or, for components, its object);
    // the object itself goes at the end of the frame.
    virtual bool IsDestroying() const { return _destroying; }

    // Watched by WeakRef: its object pointer turns null when this object is freed.
    const std::shared_ptr<detail::Life>& LifeToken() const { return _life; }

protected:
    friend class Engine;
    friend class SceneObject;
    bool _destroying = false;  // Destroy was called on this very object

private:
    int _id;
    std::string _name;
    std::shared_ptr<detail::Life> _life;
};

// A reference that turns null when the object is destroyed.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) : _life(object ? object->LifeToken() : nullptr), _raw(object) {}  // NOLINT: like a pointer
    T* Get() const { return (_life && _life->object) ? _raw : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Same object; compares the life tokens, so a new object at a freed one's address differs.
    bool operator==(const WeakRef& other) const { return _life == other._life; }

private:
    std::shared_ptr<detail::Life> _life;
    T* _raw = nullptr;
};

}  // namespace eng
