/*
 * Lets scripts read the state of carried stacks and money piles by field name. Each reader is
 * registered for a component type and takes the component by const reference, working out its
 * value when called.
 */
#include "engine/inspect/Inspector.h"
#include "game/carrying/LimitedMultiTypeStack.h"
#include "game/carrying/Money.h"
#include "game/carrying/MoneyDropZone.h"
#include "game/carrying/ProductStack.h"
#include "level/script/FieldAreas.h"

namespace Halcyra::Level::Script {

void RegisterCarryFields() {
    using Engine::Inspector;
    using Engine::InspectValue;
    using GamePlay::LimitedMultiTypeStack;
    Inspector::Register<LimitedMultiTypeStack>(
        "objCount", [](const LimitedMultiTypeStack& s) { return InspectValue(s.ObjCount()); });
    Inspector::Register<LimitedMultiTypeStack>(
        "stackLimit", [](const LimitedMultiTypeStack& s) { return InspectValue(s.stackLimit); });
    Inspector::Register<LimitedMultiTypeStack>(
        "IsFull", [](const LimitedMultiTypeStack& s) { return InspectValue(s.IsFull()); });
    Inspector::Register<LimitedMultiTypeStack>(
        "IsMaxTextShown", [](const LimitedMultiTypeStack& s) { return InspectValue(s.IsMaxTextShown()); });
    // Money piles: bundles on the pile and what they are worth together.
    using GamePlay::MoneyDropZone;
    Inspector::Register<MoneyDropZone>("count", [](const MoneyDropZone& z) {
        // A zone without a product stack reads as an empty pile, 0, here and in "worth".
        const GamePlay::ProductStack* s = z.productStack.get();
        return InspectValue(s ? s->CurrentObjCount() : 0);
    });
    Inspector::Register<MoneyDropZone>("worth", [](const MoneyDropZone& z) {
        int worth = 0;
        // Only Money items add to the sum. The cast gives null for another kind of item or an
        // empty entry, which is skipped: bundles worth 5 and 10 beside one other item give 15.
        if (const GamePlay::ProductStack* s = z.productStack.get())
            for (const auto& h : s->Items())
                if (const auto* m = dynamic_cast<const GamePlay::Money*>(h.get())) worth += m->Value;
        return InspectValue(worth);
    });
    Inspector::Register<MoneyDropZone>("IsCollecting",
                                       [](const MoneyDropZone& z) { return InspectValue(z.IsCollecting()); });
}

}  // namespace Halcyra::Level::Script
