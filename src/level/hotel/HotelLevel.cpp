/*
 * Keeps one shared level in a function-local static that loading replaces and readers copy as a
 * shared pointer, so a holder's level survives a later replacement.
 */
#include "level/hotel/HotelLevel.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "level/hotel/LevelFileLoader.h"

namespace Halcyra::Level {
namespace {

std::shared_ptr<const LevelFile>& Installed() {
    static std::shared_ptr<const LevelFile> level;
    return level;
}

}  // namespace

std::filesystem::path HotelLevel::DefaultPath() {
    return Engine::Resources::AssetRoot() / "levels" / "hotel.json";
}

Engine::Status HotelLevel::Load(const std::filesystem::path& path) {
    auto level = LevelFileLoader::LoadFile(path.empty() ? DefaultPath() : path);
    if (!level) return Engine::Fail(level.error());
    Use(std::make_shared<const LevelFile>(std::move(level.value())));
    return Engine::Ok();
}

// Passing null empties the slot, so the next Current() loads the default file.
void HotelLevel::Use(std::shared_ptr<const LevelFile> level) {
    Installed() = std::move(level);
}

std::shared_ptr<const LevelFile> HotelLevel::Current() {
    if (!Installed()) {
        if (auto status = Load(); !status) {
            Engine::Log::Error("level file: " + status.error());
            // Fills the slot, so later calls return this empty level without retrying the file
            // until Load succeeds or Use replaces it.
            Installed() = std::make_shared<const LevelFile>();
        }
    }
    return Installed();
}

}  // namespace Halcyra::Level
