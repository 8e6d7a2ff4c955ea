#pragma once

namespace Halcyra::GamePlay::RoomSystem {

/// Kind of a guest room; it decides the money paid per day.
enum class RoomType { Room = 0, KingSuite = 1, HoneyMoonSuite = 2 };

/// The member name ("Room", "KingSuite", "HoneyMoonSuite"), as analytics sends it.
const char* ToString(RoomType type);

}  // namespace Halcyra::GamePlay::RoomSystem
