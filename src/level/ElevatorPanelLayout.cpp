#include "level/ElevatorPanelLayout.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollColumn.h"
#include "game/elevators/ElevatorUI.h"
#include "game/elevators/ElevatorUIFloor.h"

namespace Halcyra::Level {

using ElevatorSystem::ElevatorUI;
using ElevatorSystem::ElevatorUIFloor;

void ElevatorPanelLayout::Awake() {
    if (auto* ui = GetComponent<ElevatorUI>()) {
        ui->onDisplay.Add(this, [this](int current) { Arrange(current); });
        panel_ = ui;
    }
}

void ElevatorPanelLayout::OnDestroy() {
    if (ElevatorUI* ui = panel_.get()) ui->onDisplay.RemoveAllOf(this);
}

void ElevatorPanelLayout::Arrange(int currentFloor) {
    const int count = static_cast<int>(rows.size());
    if (count == 0) return;
    // Storeys are built in order, but a saved key may mark one built out of turn: the list
    // reaches up to the highest so that no built storey is ever hidden.
    int highestBuilt = 0;
    for (const auto& handle : rows)
        if (const ElevatorUIFloor* row = handle.get(); row && row->isFloorUnlocked)
            highestBuilt = std::max(highestBuilt, row->floorNumber);
    const int lastShown = std::min(highestBuilt + std::max(lockedRowsShown, 0), count - 1);

    float top = columnPadding, currentTop = -1;
    if (Engine::GameObject* line = more.get()) {
        const bool remaining = lastShown < count - 1;
        line->SetActive(remaining);
        if (auto* rt = line->GetComponent<Engine::RectTransform>(); rt && remaining) {
            rt->anchoredPosition.y = -top;
            top += moreHeight + rowSpacing;
        }
    }
    for (int storey = count - 1; storey >= 0; --storey) {
        ElevatorUIFloor* row = rows[static_cast<std::size_t>(storey)].get();
        if (!row) continue;
        const bool shown = storey <= lastShown;
        row->gameObject()->SetActive(shown);
        if (!shown) continue;
        if (auto* rt = row->GetComponent<Engine::RectTransform>()) rt->anchoredPosition.y = -top;
        if (storey == currentFloor) currentTop = top;
        top += rowHeight + rowSpacing;
    }
    const float height = top - rowSpacing + columnPadding;
    if (Engine::RectTransform* c = content.get()) c->sizeDelta.y = height;
    const float viewport = std::min(height, maxColumnHeight);
    Engine::RectTransform* viewportRect = column.get();
    if (viewportRect) viewportRect->sizeDelta.y = viewport;
    // The current storey's button in the middle of the column, as far as the list allows: the
    // bottom on the lowest storeys, the top on the highest.
    auto* scroll = viewportRect ? viewportRect->GetComponent<Engine::ScrollColumn>() : nullptr;
    if (scroll && currentTop >= 0) scroll->SetScrollOffset(currentTop + rowHeight / 2 - viewport / 2);
    if (Engine::RectTransform* c = card.get()) c->sizeDelta.y = columnTop + viewport + belowColumn;
}

}  // namespace Halcyra::Level
