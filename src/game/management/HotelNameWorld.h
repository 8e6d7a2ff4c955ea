#pragma once

#include <string>

#include "engine/scene/Handle.h"
#include "framework/core/Singleton.h"

namespace Engine {
class WorldText;
}

namespace Halcyra::GamePlay::HotelManagement {

class CurvedText;

/// The sign with the hotel's name. It shows what is being typed at once; only a saved
/// name is kept.
class HotelNameWorld : public Zember::Ostrin::Singleton<HotelNameWorld> {
public:
    static constexpr const char* kDefaultName = "HALCYRA";

    Engine::Handle<Engine::WorldText> hotelNameText;

    /// The stored name ("HotelName", default "HALCYRA").
    static std::string HotelName();
    /// Stores the name, with a log line.
    static void SetHotelNameStored(const std::string& value);

    /// Shows the stored name.
    void Awake() override;
    /// Shows `text` on the sign (not stored).
    void SetHotelName(const std::string& text);
    /// Stores what the sign shows.
    void Save();
    /// The sign goes back to the stored name.
    void Cancel();
    /// What the sign shows.
    std::string ShownName() const;

private:
    CurvedText* Layout();
    Engine::Handle<CurvedText> curved_;
};

}  // namespace Halcyra::GamePlay::HotelManagement
