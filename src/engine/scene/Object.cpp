/*
 * Gives each object, copies included, its own id and liveness record, and clears the record on
 * destruction.
 */
#include "engine/scene/Object.h"

#include <atomic>

namespace Engine {
namespace {
// Atomic, so objects constructed on different threads still get distinct ids.
std::atomic<int> g_nextInstanceId{1};
}

Object::Object() : instanceId_(g_nextInstanceId++), liveness_(std::make_shared<Detail::Liveness>()) {
    liveness_->object = this;
}

Object::Object(const Object& other)
    : name_(other.name_), instanceId_(g_nextInstanceId++), liveness_(std::make_shared<Detail::Liveness>()) {
    liveness_->object = this;
}

Object& Object::operator=(const Object& other) {
    name_ = other.name_;
    return *this;
}

Object::~Object() {
    liveness_->object = nullptr;
}

}  // namespace Engine
