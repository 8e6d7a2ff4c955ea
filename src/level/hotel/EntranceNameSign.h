#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class WorldText;
}

namespace Halcyra::Level {

/// The hotel's name on the board over the entrance: what the curved sign in the lobby shows
/// (so a name being typed shows here too), else the stored name. A name too long for the
/// board is drawn smaller instead of running over its edges.
class EntranceNameSign : public Engine::Component {
public:
    Engine::Handle<Engine::WorldText> text;
    float letterSize = 0.6f;  ///< Letter height of a name that fits (units). > 0
    float fitWidth = 4.0f;    ///< Widest the name may be drawn (units). > 0

    void Start() override;
    void LateUpdate() override;

private:
    void Show(const std::string& name);
};

}  // namespace Halcyra::Level
