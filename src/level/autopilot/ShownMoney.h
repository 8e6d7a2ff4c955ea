#pragma once

#include <string_view>

namespace Halcyra::Level::Autopilot {

/// The amount a money text shows ("$1.5K", "$500 ", "1,250", "$2.15B"), read as a player reads
/// it: the figure times its suffix. The text rounds to two decimals, so the amount returned is
/// the largest the text can stand for — enough money for it is enough for the real price. -1
/// when the text shows no figure.
long long ShownMoney(std::string_view text);

}  // namespace Halcyra::Level::Autopilot
