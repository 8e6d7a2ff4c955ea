/*
 * Tracks the current storey in one value shared by all volumes. A porter's collider entering a
 * volume leads to Enter, which stores the storey and then sets the main camera's mask.
 */
#include "level/hotel/StoreyVolume.h"

#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "level/hotel/HotelStructureBuilder.h"

namespace Halcyra::Level {
namespace {

int g_currentStorey = 0;

bool IsPorter(const Engine::GameObject* go) {
    return go && (go->CompareTag("Player") || go->name() == "Player");
}

}  // namespace

unsigned int StoreyCullingMask(int storey) {
    // If StoreyLayer gives 8, bits 7 and 8 join 0x3F to make 0x1BF. The range check keeps the
    // shift within 32 bits.
    unsigned int mask = 0x3Fu;  // layers 0-5
    for (int layer : {StoreyLayer(storey) - 1, StoreyLayer(storey)})
        if (layer >= 0 && layer < 32) mask |= 1u << layer;
    return mask;
}

int StoreyVolume::CurrentStorey() {
    return g_currentStorey;
}

void StoreyVolume::Enter(int storey) {
    // Stored first, so the storey changes even when there is no main camera.
    g_currentStorey = storey;
    if (Engine::Camera* camera = Engine::Camera::main())
        camera->settings.cullingMask = StoreyCullingMask(storey);
}

void StoreyVolume::Reset() {
    g_currentStorey = 0;
}

void StoreyVolume::OnTriggerEnter(Engine::Collider& other) {
    const Engine::Rigidbody* body = other.attachedRigidbody();
    if (IsPorter(other.gameObject()) || (body && IsPorter(body->gameObject()))) Enter(storey);
}

}  // namespace Halcyra::Level
