#include "level/hotel/LevelFileLoader.h"

#include <string>
#include <utility>

#include "engine/core/BoundedFile.h"
#include "engine/core/JsonReader.h"
#include "level/hotel/LevelChecks.h"
#include "level/hotel/LevelObject.h"
#include "level/hotel/SurroundingsSection.h"

namespace Halcyra::Level {
namespace {

using nlohmann::json;

// ---- the hotel's frame: what every section is laid out in

void ReadFormat(const LevelValue& v, LevelFile& level) {
    level.format = v.Integer();
    if (!v.errors().failed() && level.format != 1)
        v.errors().Fail("format", "unsupported version " + std::to_string(level.format) + " (expected 1)");
}

void ReadStoreyHeight(const LevelValue& v, LevelFile& level) {
    level.storeyHeight = v.Number();
    Positive(v.errors(), "storeyHeight", level.storeyHeight);
}

// The footprint sizes the closed-plan grid of every storey (0.1-unit cells) and the camera's framing: an
// edge past this fails here, where unbounded it took seconds, then hours, then all the memory.
constexpr float kMaxFootprintEdge = 100.0f;

void ReadFootprint(const LevelValue& v, LevelFile& level) {
    LevelObject fp(v);
    for (auto [key, edge] :
         {std::pair{"width", &level.footprintWidth}, std::pair{"depth", &level.footprintDepth}}) {
        *edge = fp.Number(key);
        const std::string path = std::string("footprint.") + key;
        Positive(fp.errors(), path, *edge);
        if (!fp.errors().failed() && *edge > kMaxFootprintEdge)
            fp.errors().Fail(path, "must be at most " + FormatNumber(kMaxFootprintEdge));
    }
    fp.Finish();
}

// ---- the section table

enum class Presence { Required, Optional };

// One top-level field of the file. `check` runs once every section is read, for what spans
// sections (a storey's walls against the lobby's spawn, the rooms against the walls).
struct Section {
    const char* key;
    Presence presence;
    void (*read)(const LevelValue& section, LevelFile& level);
    void (*check)(const LevelFile& level, LevelErrors& errors) = nullptr;
};

// In reading order, which is the order errors are reported in: a section may use every
// section above it (the storeys the storey height, the ad zones the paid zones' ids, the
// guests the lobby's walk points).
constexpr Section kSections[] = {
    {"format", Presence::Required, &ReadFormat},
    {"storeyHeight", Presence::Required, &ReadStoreyHeight},
    {"footprint", Presence::Required, &ReadFootprint},
    {"camera", Presence::Required, &ReadCameraSection},
    {"palette", Presence::Optional, &ReadPaletteSection},
    {"facade", Presence::Required, &ReadFacadeSection},
    {"cabinFloor", Presence::Required, &ReadCabinFloorSection},
    {"lobby", Presence::Required, &ReadLobbySection, &CheckLobbyDressing},
    {"surroundings", Presence::Optional, &ReadSurroundingsSection},
    {"carry", Presence::Optional, &ReadCarrySection},
    {"storeys", Presence::Required, &ReadStoreysSection, &CheckStoreysClosed},
    {"unlockZones", Presence::Optional, &ReadUnlockZonesSection},
    {"moneyPiles", Presence::Optional, &ReadMoneyPilesSection},
    {"adZones", Presence::Optional, &ReadAdZonesSection},
    {"floorBuilding", Presence::Optional, &ReadFloorBuildingSection},
    {"elevators", Presence::Optional, &ReadElevatorsSection},
    {"roomLayout", Presence::Optional, &ReadRoomsSection, &CheckRoomsFit},
    {"guests", Presence::Optional, &ReadGuestsSection},
    {"staff", Presence::Optional, &ReadStaffSection},
    {"offices", Presence::Optional, &ReadOfficesSection},
    {"tutorial", Presence::Optional, &ReadTutorialSection},
};

LevelFile Read(const json& document, LevelErrors& e) {
    LevelFile level;
    LevelObject o(LevelValue(&document, "", e));
    for (const Section& section : kSections) {
        if (section.presence == Presence::Required)
            section.read(o.Field(section.key), level);
        else if (auto value = o.Optional(section.key))
            section.read(*value, level);
    }
    o.Finish();
    for (const Section& section : kSections)
        if (section.check && !e.failed()) section.check(level, e);
    return level;
}

}  // namespace

Engine::Result<LevelFile> LevelFileLoader::FromJson(const json& document) {
    LevelErrors errors;
    LevelFile level = Read(document, errors);
    if (errors.failed()) return Engine::Result<LevelFile>::Failure(errors.message());
    return level;
}

Engine::Result<LevelFile> LevelFileLoader::Parse(std::string_view text) {
    auto document = Engine::JsonReader::Parse(text);
    // Text that can't be parsed as JSON has no field path yet, so the parser's own message is
    // passed on as it is.
    if (!document) return Engine::Result<LevelFile>::Failure(document.error());
    return FromJson(document.value());
}

Engine::Result<LevelFile> LevelFileLoader::LoadFile(const std::filesystem::path& path) {
    // The read is given kMaxFileBytes as its limit. A failure to read is returned with its message
    // unchanged.
    auto text = Engine::BoundedFile::Read(path, kMaxFileBytes);
    if (!text) return Engine::Result<LevelFile>::Failure(text.error());
    auto level = Parse(text.value());
    // Only here is the file known, so only here its path goes in front: "hotel.json:
    // storeys[3].slab: missing".
    if (!level) return Engine::Result<LevelFile>::Failure(path.string() + ": " + level.error());
    return level;
}

}  // namespace Halcyra::Level
