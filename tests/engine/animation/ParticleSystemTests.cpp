/*
 * Tests when a ParticleSystem counts as playing: one-shot and looping timing in scaled game time,
 * repeated Play calls, propagation to children, and start on activation. Time moves only when a
 * test steps the world.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // The world member exists before this body runs, so Create has a world to use. At 0.1 s per
    // frame the effect lasts five frames at normal time scale.
    ParticleSystemTest() {
        effect = GameObject::Create("confetti")->AddComponent<ParticleSystem>();
        effect->duration = 0.5f;
    }
    World world{std::make_unique<FixedStepClock>(0.1)};
    ParticleSystem* effect = nullptr;
};

TEST_F(ParticleSystemTest, OneShotStopsByItselfAfterItsDurationOfGameTime) {
    world.setTimeScale(0.5f);  // 0.05 s of game time per frame: ten frames
    effect->Play();
    EXPECT_TRUE(effect->isPlaying());
    world.RunFrames(9);
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_NEAR(effect->time(), 0.45f, 1e-5f);
    world.Step();
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_FLOAT_EQ(effect->time(), 0.5f);
}

TEST_F(ParticleSystemTest, LoopingPlaysUntilStopped) {
    effect->looping = true;
    effect->Play();
    world.RunFrames(12);  // 1.2 s
    EXPECT_TRUE(effect->isPlaying());
    // The time wraps at the duration: 1.2 s is two full rounds of 0.5 s plus 0.2 s.
    EXPECT_NEAR(effect->time(), 0.2f, 1e-4f);
    effect->Stop();
    EXPECT_FALSE(effect->isPlaying());
}

TEST_F(ParticleSystemTest, PlayWhilePlayingDoesNotRestart) {
    effect->Play();
    world.RunFrames(3);
    effect->Play();
    EXPECT_EQ(effect->playCount(), 1);
    // Three frames and two more make up the 0.5 s. Had the second Play restarted the effect, it
    // would stand at 0.2 s and still be playing.
    world.RunFrames(2);
    EXPECT_FALSE(effect->isPlaying()) << "the first play's duration still counts";
    effect->Play();
    EXPECT_EQ(effect->playCount(), 2);
    EXPECT_FLOAT_EQ(effect->time(), 0.0f);
}

TEST_F(ParticleSystemTest, ChildrenFollowAndHiddenEffectsStayOff) {
    auto* child = GameObject::Create("spark", effect->transform())->AddComponent<ParticleSystem>();
    auto* hidden = GameObject::Create("hidden", effect->transform());
    auto* hiddenEffect = hidden->AddComponent<ParticleSystem>();
    hidden->SetActive(false);
    effect->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_FALSE(hiddenEffect->isPlaying());
    effect->Stop(false);
    EXPECT_TRUE(child->isPlaying()) << "stopped without children";
    // The parent is started again so that hiding it is tested with both effects running.
    effect->Play();
    effect->gameObject()->SetActive(false);
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenActivated) {
    GameObject* go = GameObject::Create("puff");
    // Deactivated before the component is added, so playOnAwake can be set before the object first
    // becomes active with it.
    go->SetActive(false);
    auto* puff = go->AddComponent<ParticleSystem>();
    puff->playOnAwake = true;
    EXPECT_FALSE(puff->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(puff->isPlaying());
    EXPECT_FALSE(effect->isPlaying()) << "off by default";
}

}  // namespace
}  // namespace Engine
