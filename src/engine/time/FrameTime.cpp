#include "engine/time/FrameTime.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Engine {
namespace {
// Live worlds in making order. A list rather than a chain of "previous" pointers, so that a
// world ending out of order (a replacement made before the old one ends) leaves the current
// one right and never a dangling one behind.
std::vector<FrameTime*>& Live() {
    static std::vector<FrameTime*> live;
    return live;
}
}  // namespace

FrameTime::FrameTime() {
    Live().push_back(this);
    listed_ = true;
}

FrameTime::~FrameTime() {
    Leave();
}

void FrameTime::Leave() {
    if (!listed_) return;
    listed_ = false;
    auto& live = Live();
    live.erase(std::find(live.begin(), live.end(), this));
}

FrameTime* FrameTime::Current() {
    const auto& live = Live();
    return live.empty() ? nullptr : live.back();
}

FrameTime& FrameTime::Require() {
    FrameTime* current = Current();
    if (!current) throw std::logic_error("no Engine::World exists");
    return *current;
}

}  // namespace Engine
