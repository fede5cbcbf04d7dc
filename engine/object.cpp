#include "engine/object.h"

namespace eng {
namespace {
int NextInstanceId() {
    // Negative like the ids of objects made at run time; unique for the process.
    static int next = 0;
    return --next;
}
}  // namespace

Object::Object() : _id(NextInstanceId()), _life(std::make_shared<detail::Life>(detail::Life{this})) {}

Object::~Object() { _life->object = nullptr; }

}  // namespace eng
