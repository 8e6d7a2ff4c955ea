// Fuzzes the level file loader: any text is either refused with a reason or gives a level whose
// sizes keep the bounds the builders rely on (the footprint that sizes the closed-plan grid).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "level/hotel/LevelFileLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto level = Halcyra::Level::LevelFileLoader::Parse(text);
    if (!level) {
        if (level.error().empty()) std::abort();
        return 0;
    }
    const Halcyra::Level::LevelFile& l = level.value();
    if (!(l.footprintWidth > 0 && l.footprintWidth <= 100 && l.footprintDepth > 0 && l.footprintDepth <= 100))
        std::abort();
    if (l.storeys.size() != static_cast<std::size_t>(Halcyra::Level::LevelFile::kStoreyCount)) std::abort();
    return 0;
}
