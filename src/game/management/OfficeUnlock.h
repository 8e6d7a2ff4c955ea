#pragma once

namespace Engine {
class Component;
}

namespace Halcyra::GamePlay::HotelManagement {

/// Opens an office bought during play: its object (the component's parent) grows in.
void GrowOffice(Engine::Component& office, float fromScale, float duration, int tweenId);
/// Opens an office already bought: its object appears at full size.
void ShowOffice(Engine::Component& office);

}  // namespace Halcyra::GamePlay::HotelManagement
