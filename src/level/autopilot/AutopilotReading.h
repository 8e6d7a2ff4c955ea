#pragma once

#include <climits>
#include <string>
#include <string_view>

namespace Engine {
class World;
class GameObject;
}  // namespace Engine

namespace Halcyra::Level::Autopilot {

/// A price the bot has seen to be "nothing left to buy here" (every row at its top level).
inline constexpr int kNothingToBuy = INT_MAX;

/// A script field as the bot reads it off the screen; 0 or empty when it does not show.
int ReadInt(Engine::World& world, std::string_view path);
std::string ReadString(Engine::World& world, std::string_view path);
/// The object's path from its root: how the trace names places and the bot remembers them.
std::string PathOf(const Engine::GameObject& object);
/// A price label as the bot counts it; -1 when it shows no figure or one past any balance.
int ShownPrice(const std::string& text);

}  // namespace Halcyra::Level::Autopilot
