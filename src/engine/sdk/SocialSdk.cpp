#include "engine/sdk/SocialSdk.h"

namespace Engine {
namespace {

struct SocialState {
    bool initialized = false;
    bool succeeds = true;
    int activations = 0;
};

SocialState& Social() {
    static SocialState s;
    return s;
}

}  // namespace

bool SocialSdk::IsInitialized() {
    return Social().initialized;
}

void SocialSdk::Init(const std::function<void()>& done) {
    // A failing attempt also clears an earlier success, and done runs either way.
    Social().initialized = Social().succeeds;
    if (done) done();
}

void SocialSdk::ActivateApp() {
    ++Social().activations;
}

int SocialSdk::activations() {
    return Social().activations;
}

void SocialSdk::SetInitSucceeds(bool succeeds) {
    Social().succeeds = succeeds;
}

void SocialSdk::Reset() {
    Social() = SocialState{};
}

}  // namespace Engine
