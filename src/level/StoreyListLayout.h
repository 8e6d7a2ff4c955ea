#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Halcyra::Level {

/// Lists a panel's storey rows top storey first, the lobby at the bottom: the storeys built
/// and only the next few still to build, so that a small hotel's panel is not a column of
/// padlocks. The card grows with the list up to `maxColumnHeight`, beyond which the column
/// scrolls. Every row exists all the time (hidden ones are only inactive), so scripts, saves
/// and the panel's own logic reach all of them. A panel's own layout says which rows stand for
/// built storeys and when to arrange them.
class StoreyListLayout : public Engine::Component {
public:
    int lockedRowsShown = 2;       ///< Storeys to build listed above the highest built one. [>= 0]
    float rowHeight = 140;         ///< (canvas units) [> 0]
    float rowSpacing = 18;         ///< (canvas units) [>= 0]
    float columnPadding = 16;      ///< Above the first and below the last row (canvas units). [>= 0]
    float moreHeight = 80;         ///< The "more" line (canvas units). [> 0]
    float maxColumnHeight = 1300;  ///< Tallest column before it scrolls (canvas units). [> 0]
    float columnTop = 190;         ///< From the card's top to the column's (canvas units). [>= 0]
    float belowColumn = 270;       ///< From the column's bottom to the card's (canvas units). [>= 0]

    Engine::Handle<Engine::RectTransform> card;     ///< Its height follows the list.
    Engine::Handle<Engine::RectTransform> column;   ///< The viewport, pivot at its top.
    Engine::Handle<Engine::RectTransform> content;  ///< Rows, pivot at its top.
    Engine::Handle<Engine::GameObject> more;        ///< Optional: shown while storeys beyond the list remain.
    std::vector<Engine::Handle<Engine::GameObject>> rows;  ///< By storey, lobby first.

    /// Shows and places the rows for the storeys built now, sizes the column and card, and
    /// scrolls the column so that `focusStorey`'s row sits in its middle as far as the list
    /// allows (the lobby's is then at the bottom).
    void Arrange(int focusStorey);

protected:
    virtual bool Built(const Engine::GameObject& row) const = 0;
};

}  // namespace Halcyra::Level
