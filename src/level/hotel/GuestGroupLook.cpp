/*
 * Colours a group once, in Awake: one clothing colour for all its guests and a separate skin draw
 * for each. The last clothing index is shared by all groups through a static, which is how
 * neighbouring groups come to differ.
 */
#include "level/hotel/GuestGroupLook.h"

#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/guests/Guest.h"

namespace Halcyra::Level {
namespace {

// The list must not be empty, as there would be no entry to return; Awake checks this before
// calling.
template <class T>
const T& Pick(const std::vector<T>& list) {
    return list[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
}

void Paint(Engine::Transform* model, const char* part, Engine::Color colour) {
    if (Engine::Transform* t = model->Find(part))
        if (auto* r = t->gameObject()->GetComponent<Engine::MeshRenderer>()) r->colorOverride = colour;
}

}  // namespace

void GuestGroupLook::Awake() {
    if (clothingColors.empty()) return;
    // One draw as before, so the seeded sequence stays the same; a repeat of the last group's
    // colour moves on to the next entry.
    const int n = static_cast<int>(clothingColors.size());
    int index = Engine::Random::Range(0, n);
    // With three colours, a repeated index 2 becomes (2 + 1) % 3 = 0. A single colour simply
    // repeats.
    if (n > 1 && index == lastClothing_) index = (index + 1) % n;
    lastClothing_ = index;
    clothing_ = clothingColors[static_cast<std::size_t>(index)];
    for (GamePlay::Guests::Guest* guest :
         gameObject()->GetComponentsInChildren<GamePlay::Guests::Guest>(true)) {
        Engine::Transform* model = guest->transform()->Find("Model");
        if (!model) continue;
        for (const char* part : {"Body", "Arm L/Arm", "Arm R/Arm"}) Paint(model, part, clothing_);
        if (!skinColors.empty()) Paint(model, "Head", Pick(skinColors));
    }
}

}  // namespace Halcyra::Level
