#pragma once

namespace Halcyra::Level {

class LevelValue;
struct LevelFile;

/// Reads "surroundings" (boxes in world units around the hotel, only seen) into
/// `level.surroundings`.
void ReadSurroundingsSection(const LevelValue& section, LevelFile& level);

}  // namespace Halcyra::Level
