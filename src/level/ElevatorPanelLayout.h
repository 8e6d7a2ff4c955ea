#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class GameObject;
class RectTransform;
}  // namespace Engine
namespace Halcyra::ElevatorSystem {
class ElevatorUI;
class ElevatorUIFloor;
}  // namespace Halcyra::ElevatorSystem

namespace Halcyra::Level {

/// Lists the built storeys on the elevator panel and only the next few still to build, each
/// time the panel opens: a hotel of two storeys shows four buttons under a "more floors" line
/// rather than a column of padlocks. The card grows with the list up to `maxColumnHeight`,
/// beyond which the column scrolls, kept on the current storey. Every button exists all the time (hidden ones
/// are only inactive), so scripts and saves reach all 26.
class ElevatorPanelLayout : public Engine::Component {
public:
    int lockedRowsShown = 2;       ///< Storeys to build listed above the highest built one. [>= 0]
    float rowHeight = 140;         ///< (canvas units) [> 0]
    float rowSpacing = 18;         ///< (canvas units) [>= 0]
    float columnPadding = 16;      ///< Above the first and below the last row (canvas units). [>= 0]
    float moreHeight = 80;         ///< The "more floors" line (canvas units). [> 0]
    float maxColumnHeight = 1300;  ///< Tallest column before it scrolls (canvas units). [> 0]
    float columnTop = 190;         ///< From the card's top to the column's (canvas units). [>= 0]
    float belowColumn = 270;  ///< From the column's bottom to the card's, the exit inside (canvas units).

    Engine::Handle<Engine::RectTransform> card;
    Engine::Handle<Engine::RectTransform> column;   ///< The viewport, pivot at its top.
    Engine::Handle<Engine::RectTransform> content;  ///< Rows, pivot at its top.
    Engine::Handle<Engine::GameObject> more;        ///< Shown while storeys beyond the list remain.
    std::vector<Engine::Handle<ElevatorSystem::ElevatorUIFloor>> rows;  ///< By storey, lobby first.

    /// Shows and places the rows for the storeys built now, sizes the column and card, and
    /// scrolls the column to `currentFloor`'s button.
    void Arrange(int currentFloor);

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Handle<ElevatorSystem::ElevatorUI> panel_;
};

}  // namespace Halcyra::Level
