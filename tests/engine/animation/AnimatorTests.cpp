/*
 * Tests how Animator stores its parameters: addressing by name or hashed id, types fixed by the
 * first set, triggers that wait to be consumed, and values kept while disabled. No animation is
 * played; the tests set parameters directly and read them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

// The world is declared first because members are initialised in order and Create, which is given
// no world, needs one to exist.
class AnimatorTest : public ::testing::Test {
protected:
    World world{std::make_unique<FixedStepClock>()};
    Animator* animator = GameObject::Create("guest")->AddComponent<Animator>();
};

TEST(AnimatorHash, IsStableAcrossRunsAndUsableAtCompileTime) {
    // The static_assert forces evaluation at compile time, while the next line shows that the hash
    // is signed and can be negative.
    static_assert(Animator::StringToHash("Speed") == 174817312);
    EXPECT_EQ(Animator::StringToHash("HandsEmpty"), -712517086);
    EXPECT_NE(Animator::StringToHash("Sit"), Animator::StringToHash("sit"));
}

TEST_F(AnimatorTest, NamesAndIdsReachTheSameParameter) {
    const int speed = Animator::StringToHash("Speed");
    animator->SetFloat("Speed", 0.75f);
    EXPECT_FLOAT_EQ(animator->GetFloat(speed), 0.75f);
    animator->SetFloat(speed, 0.25f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.25f);

    // The id has to come before any set by this name, or the empty name expected below would
    // already be filled in. Reading by name in between does not teach it.
    animator->SetBool(Animator::StringToHash("HandsEmpty"), true);
    EXPECT_TRUE(animator->GetBool("HandsEmpty"));
    EXPECT_FALSE(animator->GetBool("Unknown")) << "never set reads false";
    EXPECT_FLOAT_EQ(animator->GetFloat("Unknown"), 0.0f);

    // A reference, so the name learnt further down shows through it without fetching the list
    // again.
    const auto& params = animator->parameters();
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0].name, "Speed");
    EXPECT_EQ(params[0].type, AnimatorParameterType::Float);
    EXPECT_EQ(params[1].name, "") << "first set by an id whose name was never registered";
    EXPECT_EQ(params[1].type, AnimatorParameterType::Bool);
    animator->SetBool("HandsEmpty", false);
    EXPECT_EQ(params[1].name, "HandsEmpty") << "the name is learnt on a later set by name";

    const int idle = Animator::RegisterName("Idle");
    animator->SetTrigger(idle);
    EXPECT_EQ(animator->parameters().back().name, "Idle");
}

TEST_F(AnimatorTest, TypeIsFixedByTheFirstSet) {
    LogCapture log;
    animator->SetFloat("Speed", 1.0f);
    animator->SetBool("Speed", true);
    animator->SetTrigger("Speed");
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.0f);
    EXPECT_FALSE(animator->GetBool("Speed"));
    EXPECT_FALSE(animator->IsTriggerSet("Speed"));
    EXPECT_TRUE(log.Contains("Animator parameter 'Speed' is a float, not a bool"));
    // One record for each of the two mismatched sets; the reads of the wrong type log nothing.
    EXPECT_EQ(log.Records().size(), 2u);
    EXPECT_EQ(animator->parameters().size(), 1u);
}

TEST_F(AnimatorTest, TriggersStaySetUntilConsumedOrReset) {
    const int sit = Animator::StringToHash("Sit");
    animator->SetTrigger("Sit");
    animator->SetTrigger("Sit");  // setting twice does not queue two
    EXPECT_TRUE(animator->IsTriggerSet(sit));
    EXPECT_TRUE(animator->ConsumeTrigger(sit));
    EXPECT_FALSE(animator->ConsumeTrigger(sit));
    animator->SetTrigger(sit);
    animator->ResetTrigger("Sit");
    EXPECT_FALSE(animator->IsTriggerSet("Sit"));
    EXPECT_FALSE(animator->ConsumeTrigger(Animator::StringToHash("Lay"))) << "unknown trigger";
}

TEST_F(AnimatorTest, DisabledAnimatorKeepsItsParametersAndTakesNewOnes) {
    animator->SetFloat("Speed", 0.5f);
    animator->SetTrigger("Idle");
    animator->setEnabled(false);
    EXPECT_FALSE(animator->isActiveAndEnabled()) << "a renderer must not advance it";
    const auto before = animator->version();
    animator->SetFloat("Speed", 0.9f);
    // Only growth is required, so the size of the increment stays open.
    EXPECT_GT(animator->version(), before);
    // Running frames while disabled shows that the pending trigger is not used up.
    world.RunFrames(3);
    animator->setEnabled(true);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.9f);
    EXPECT_TRUE(animator->IsTriggerSet("Idle"));
    EXPECT_FLOAT_EQ(animator->speed, 1.0f);
}

}  // namespace
}  // namespace Engine
