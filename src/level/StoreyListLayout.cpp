#include "level/StoreyListLayout.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollColumn.h"

namespace Halcyra::Level {

void StoreyListLayout::Arrange(int focusStorey) {
    const int count = static_cast<int>(rows.size());
    if (count == 0) return;
    // Storeys are built in order, but a saved key may mark one built out of turn: the list
    // reaches up to the highest so that no built storey is ever hidden.
    int highestBuilt = 0;
    for (int storey = 0; storey < count; ++storey)
        if (const Engine::GameObject* row = rows[static_cast<std::size_t>(storey)].get(); row && Built(*row))
            highestBuilt = storey;
    const int lastShown = std::min(highestBuilt + std::max(lockedRowsShown, 0), count - 1);

    float top = columnPadding, focusTop = -1;
    if (Engine::GameObject* line = more.get()) {
        const bool remaining = lastShown < count - 1;
        line->SetActive(remaining);
        if (auto* rt = line->GetComponent<Engine::RectTransform>(); rt && remaining) {
            rt->anchoredPosition.y = -top;
            top += moreHeight + rowSpacing;
        }
    }
    for (int storey = count - 1; storey >= 0; --storey) {
        Engine::GameObject* row = rows[static_cast<std::size_t>(storey)].get();
        if (!row) continue;
        const bool shown = storey <= lastShown;
        row->SetActive(shown);
        if (!shown) continue;
        if (auto* rt = row->GetComponent<Engine::RectTransform>()) rt->anchoredPosition.y = -top;
        if (storey == focusStorey) focusTop = top;
        top += rowHeight + rowSpacing;
    }
    const float height = top - rowSpacing + columnPadding;
    if (Engine::RectTransform* c = content.get()) c->sizeDelta.y = height;
    const float viewport = std::min(height, maxColumnHeight);
    Engine::RectTransform* viewportRect = column.get();
    if (viewportRect) viewportRect->sizeDelta.y = viewport;
    // Clamped by the column: the bottom on the lowest storeys, the top on the highest.
    auto* scroll = viewportRect ? viewportRect->GetComponent<Engine::ScrollColumn>() : nullptr;
    if (scroll && focusTop >= 0) scroll->SetScrollOffset(focusTop + rowHeight / 2 - viewport / 2);
    if (Engine::RectTransform* c = card.get()) c->sizeDelta.y = columnTop + viewport + belowColumn;
}

}  // namespace Halcyra::Level
