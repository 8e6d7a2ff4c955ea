#pragma once

#include <string>

namespace Halcyra::GamePlay::HotelManagement {

/// A row's video button: asks for a video under `eventId` unless one is already asked
/// for (`canWatch` false until a result reaches the panel).
void AskForVideo(bool& canWatch, const std::string& eventId);

}  // namespace Halcyra::GamePlay::HotelManagement
