#include "engine/physics/Rigidbody.h"

namespace Engine {
namespace {
// Starts at 1 so that a collider's zero-initialised cache never matches.
std::uint32_t g_bodyEpoch = 1;
}  // namespace

Rigidbody::Rigidbody() {
    ++g_bodyEpoch;
}
Rigidbody::Rigidbody(const Rigidbody& other) : Component(other), isKinematic_(other.isKinematic_) {
    ++g_bodyEpoch;
}
Rigidbody::~Rigidbody() {
    ++g_bodyEpoch;
}
std::uint32_t Rigidbody::attachmentEpoch() {
    return g_bodyEpoch;
}

}  // namespace Engine
