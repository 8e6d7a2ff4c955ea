/*
 * Follows claims on pointers from touch down to touch up. A listener that runs before the ordinary
 * down listeners claims touches on the left side, and the down and up listeners note whether they
 * see the claim. A claim belongs to one press and not to the pointer id, so it must not carry over
 * when the id is used again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

TEST(InputClaim, AClaimMadeBeforeDownListenersLastsThroughTheUp) {
    World world{std::make_unique<FixedStepClock>()};
    Input& input = Input::For(world);
    InputInjector inject(input);
    std::vector<bool> seenAtDown, seenAtUp;
    // Claiming here, and not in pointerDown, lets every down listener see the claim whatever their
    // order.
    input.beforePointerDown.Add(&input, [&](const PointerEvent& e) {
        if (e.position.x < 100) input.Claim(e.pointerId);
    });
    input.pointerDown.Add(&input,
                          [&](const PointerEvent& e) { seenAtDown.push_back(input.IsClaimed(e.pointerId)); });
    input.pointerUp.Add(&input, [&](const PointerEvent& e) {
        seenAtUp.push_back(input.IsClaimed(e.pointerId));
        EXPECT_FALSE(input.IsPointerDown(e.pointerId)) << "Up listeners see the pointer lifted, as before";
    });

    inject.TouchDown(0, {50, 50});   // claimed
    inject.TouchDown(1, {150, 50});  // free
    inject.TouchUp(0, {50, 50});
    inject.TouchDown(0, {150, 50});  // the same id again, now free
    world.Step();
    // The downs at x = 50, 150 and 150: the third has the same id as the first, but its claim
    // ended with the lift.
    EXPECT_EQ(seenAtDown, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(seenAtUp, std::vector<bool>{true});
    EXPECT_FALSE(input.IsClaimed(0));
    // Id 7 was never pressed; keeping the claim would make its next press look claimed.
    input.Claim(7);  // not down: ignored
    EXPECT_FALSE(input.IsClaimed(7));
}

}  // namespace
}  // namespace Engine
