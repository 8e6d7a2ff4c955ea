/*
 * Taps through the settings panel of a HUD built in its own world and compares what the switches,
 * card and offer show with what is stored. Open loads the scene and steps it once; OpenPanel then
 * taps the gear and waits out the opening, which a row needs before it accepts a tap. Time
 * advances in fixed 0.01 s steps, so a test can stop half way through a slide or a scale. A tap
 * changes the stored setting at once while the switch reports its new state when its slide ends,
 * so many tests check the two separately.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"
#include "framework/economy/PlayerPrefKeys.h"
#include "framework/haptics/HapticManager.h"
#include "framework/ui/NoAdsOfferPanel.h"
#include "game/player/VariableJoystick.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/ToggleSwitcher.h"
#include "level/HudBuilder.h"

namespace Halcyra::UI {
namespace {

using Engine::GameObject;
using Zember::Ostrin::HapticManager;
using Zember::Ostrin::PlayerPrefKeys;

/// A stand-in for the purchases' offer panel that records what the settings panel asks.
class FakeOffer : public Zember::Ostrin::UI::NoAdsOfferPanel {
public:
    std::vector<std::string> purchases;
    int setups = 0;
    Engine::Handle<Engine::RectTransform> panel;
    // Copies the view into a string of its own, so the record stays valid after the caller's text
    // is gone.
    void OnPurchaseClicked(std::string_view place) override { purchases.emplace_back(place); }
    void SetupPurchaseButton(Engine::GameObject&) override { ++setups; }
    Engine::RectTransform* PanelHolder() override { return panel.get(); }
};

// Both taps and lookups go by these hierarchy paths, so they must match the object names that
// BuildHud gives.
constexpr const char* kGear = "UISystems/SettingsButton";
constexpr const char* kVibration = "UISystems/SettingsPanel/VibrationToggle";
constexpr const char* kJoystick = "UISystems/SettingsPanel/JoystickToggle";
constexpr const char* kSound = "UISystems/SettingsPanel/SoundToggle";
constexpr const char* kRestore = "UISystems/SettingsPanel/RestoreButton";
constexpr const char* kNoAds = "UISystems/SettingsPanel/NoAdsButton";

class SettingsTest : public ::testing::Test {
protected:
    // Fixed before a scene is built, so whatever the layout takes from the screen size is the same
    // in each test.
    void SetUp() override { Engine::Screen::SetSize(540, 1170); }
    void TearDown() override {
        // The hooks are static and outlive the fixture. One test installs a lambda that refers to
        // its own local counter, so a hook left behind would point at a dead variable.
        SettingsUI::RestorePurchasesHook = nullptr;
        SettingsUI::PlatformName = nullptr;
    }
    /// The hotel's HUD (with a joystick, and the offer when asked) in a scene of its own.
    void Open(bool withOffer = false) {
        // The lambda runs when the scene is loaded. The joystick and the optional offer are
        // created before BuildHud, so they already exist when the settings panel is built.
        world.RegisterScene("Settings", [this, withOffer](Engine::Scene&) {
            GameObject::Create("Joystick")->AddComponent<GamePlay::VariableJoystick>();
            GameObject* root = GameObject::Create("UISystems");
            if (withOffer) {
                GameObject* go = GameObject::Create("NoAdsOfferPrompt", root->transform());
                auto* rt = go->AddComponent<Engine::RectTransform>();
                rt->sizeDelta = {800, 900};
                offer = go->AddComponent<FakeOffer>();
                offer->panel = rt;
            }
            Level::BuildHud(*root);
        });
        world.LoadScene("Settings");
        world.Step();
        settings = world.FindFirstObjectByType<SettingsUI>();
        // An ASSERT needs a function returning void, so the panel is handed over through the
        // settings field instead of being returned.
        ASSERT_NE(settings, nullptr);
    }
    bool Press(const char* path) { return Engine::UIEventSystem::For(world).Press(path); }
    // True only when the object and its whole chain of parents are active; a path that is not
    // found counts as not shown.
    bool Shown(const char* path) const {
        GameObject* go = world.Find(path);
        return go && go->activeInHierarchy();
    }
    /// Shown by its own flag (its panel may be closed).
    bool Enabled(const char* path) const {
        // Relies on Find reaching objects under an inactive panel, since tests call this while the
        // panel is still closed.
        GameObject* go = world.Find(path);
        return go && go->activeSelf();
    }
    /// An element's vertical extent and width on the panel (every panel child is centre-anchored).
    struct Span {
        // Y grows upwards, so top is the larger number.
        float top, bottom, width;
    };
    // Throws on a missing element because ASSERT cannot be used in a function that returns a
    // value; the test then fails with the path in its message. With a centre at y = 100 and a
    // height of 60 the span runs from 130 down to 70.
    Span SpanOf(const char* path) const {
        GameObject* go = world.Find(path);
        auto* rt = go ? go->GetComponent<Engine::RectTransform>() : nullptr;
        if (!rt) throw std::logic_error(std::string(path) + " is missing");
        return {rt->anchoredPosition.y + rt->sizeDelta.y / 2, rt->anchoredPosition.y - rt->sizeDelta.y / 2,
                rt->sizeDelta.x};
    }
    void OpenPanel() {
        ASSERT_TRUE(Press(kGear));
        // The extra 0.05 s is five clock steps, so the checks do not sit on the very frame where
        // the animation ends.
        world.RunFor(SettingsUI::kAnimationDuration + 0.05);
    }

    Engine::World world{std::make_unique<Engine::FixedStepClock>(1.0 / 100.0)};
    SettingsUI* settings = nullptr;
    // Set only by Open(true); a test that opens without the offer must not use it.
    FakeOffer* offer = nullptr;
};

TEST_F(SettingsTest, VibrationRowSwitchesOffAndTheSwitchReportsOffOnlyWhenItsSlideEnds) {
    Open();
    OpenPanel();
    ToggleSwitcher* knob = settings->vibrationToggle.get();
    ASSERT_TRUE(knob && knob->fillBar && knob->handle && knob->toggleSpace);
    ToggleSwitcher& toggle = *knob;
    ASSERT_TRUE(toggle.isOn);
    ASSERT_TRUE(Press(kVibration));
    EXPECT_FALSE(HapticManager::IsHapticEnable()) << "the setting changes at the tap";
    // 0.08 s is about half of the 0.15 s slide, so the fill must lie strictly between empty and
    // full.
    world.RunFor(0.08);
    EXPECT_TRUE(toggle.isOn) << "still sliding";
    Engine::UIImage* fill = toggle.fillBar.get();
    ASSERT_NE(fill, nullptr);
    EXPECT_GT(fill->fillAmount(), 0.0f);
    EXPECT_LT(fill->fillAmount(), 1.0f) << "the fill follows the knob";
    // 0.08 + 0.09 = 0.17 s since the tap, just past the end of the slide.
    world.RunFor(0.09);
    EXPECT_FALSE(toggle.isOn) << "off once the 0.15 s slide has ended";
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(toggle.handle->anchoredPosition.x, toggle.offPosX);
    EXPECT_LT(toggle.offPosX, 0.0f);
    // The knob's rest position is half the track less 0.15 of the handle size: a track 100 wide
    // with a handle of 40 gives 50 - 6 = 44.
    EXPECT_FLOAT_EQ(toggle.onPosX, toggle.toggleSpace->rect().width / 2 - 0.15f * toggle.handleSize);
}

TEST_F(SettingsTest, ASecondTapDuringTheSlideTurnsTheSwitchBack) {
    Open();
    OpenPanel();
    ToggleSwitcher* knob = settings->vibrationToggle.get();
    ASSERT_TRUE(knob && knob->handle);
    ToggleSwitcher& toggle = *knob;
    ASSERT_TRUE(Press(kVibration));
    world.RunFor(0.05);
    // The second tap comes 0.05 s into a 0.15 s slide. Both taps must count for the preference,
    // and the knob must turn round instead of finishing the first slide.
    ASSERT_TRUE(Press(kVibration));
    world.RunFor(0.3);
    EXPECT_TRUE(HapticManager::IsHapticEnable());
    EXPECT_TRUE(toggle.isOn) << "the switch shows what the two taps left";
    EXPECT_FLOAT_EQ(toggle.handle->anchoredPosition.x, toggle.onPosX);
}

TEST_F(SettingsTest, ReopeningDuringTheCloseOpensThePanelVisibly) {
    Open();
    OpenPanel();
    ASSERT_TRUE(Press(kGear));  // close
    // Half way through the close its hiding of the panel is still to come. If reopening did not
    // cancel that, isOpen would be true while the panel went inactive, so both are checked.
    world.RunFor(SettingsUI::kAnimationDuration / 2);
    ASSERT_TRUE(Press(kGear));  // reopen mid-close
    world.RunFor(SettingsUI::kAnimationDuration + 0.05);
    EXPECT_TRUE(settings->isOpen);
    EXPECT_TRUE(Shown("UISystems/SettingsPanel"));
    GameObject* panel = world.Find("UISystems/SettingsPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.0f);
}

TEST_F(SettingsTest, JoystickRowFlipsTheVisibilityPreference) {
    // Stored before Open because the switch takes its starting position from the preference while
    // the scene starts.
    PlayerPrefKeys::SetBool(PlayerPrefKeys::Key::IsVisibilityActive, false);
    Open();
    ToggleSwitcher* toggle = settings->joystickToggle.get();
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->isOn) << "the switch starts from the preference";
    OpenPanel();
    ASSERT_TRUE(Press(kJoystick));
    world.RunFor(0.2);
    EXPECT_TRUE(GamePlay::VariableJoystick::IsVisibilityActive());
    EXPECT_TRUE(toggle->isOn);
}

TEST_F(SettingsTest, SoundRowStartsFromItsPreferenceAndSlidesLikeVibration) {
    // Read before this test stores anything, so it shows the value used when there is no
    // preference yet.
    EXPECT_TRUE(SettingsUI::IsSoundEnable()) << "on by default";
    PlayerPrefKeys::SetBool(PlayerPrefKeys::Key::IsSoundEnable, false);
    Open();
    ToggleSwitcher* toggle = settings->soundToggle.get();
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->isOn);
    OpenPanel();
    ASSERT_TRUE(Press(kSound));
    EXPECT_TRUE(SettingsUI::IsSoundEnable()) << "the setting changes at the tap";
    EXPECT_FALSE(toggle->isOn) << "the switch reports on when its slide ends";
    world.RunFor(0.2);
    EXPECT_TRUE(toggle->isOn);
    EXPECT_TRUE(HapticManager::IsHapticEnable()) << "the vibration switch is its own";
    ASSERT_TRUE(Press(kSound));
    world.RunFor(0.2);
    EXPECT_FALSE(SettingsUI::IsSoundEnable());
    EXPECT_FALSE(toggle->isOn);
}

// Every shown row inside the card, none overlapping, and no empty band under the last one.
TEST_F(SettingsTest, TheCardFitsTheRowsItShows) {
    // Vibration, sound and joystick make three rows in each case; restore adds one off Android and
    // the no-ads button one more, giving 4, 3 and 5.
    const struct {
        const char* what;
        const char* platform;
        bool noAds;
        int rows;
    } cases[] = {
        {"three switches and restore", "Linux", false, 4},
        {"restore hidden on Android", "Android", false, 3},
        {"the no-ads button after the offer was declined", "Linux", true, 5},
    };
    float lastHeight = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The hook returns a view, so the lambda keeps its own copy of the string for that view to
        // point into.
        const std::string platform = c.platform;
        SettingsUI::PlatformName = [platform] { return std::string_view(platform); };
        // Reset on each pass so that the no-ads button starts hidden and only the decline below
        // can bring it up.
        PlayerPrefKeys::SetBool(PlayerPrefKeys::Key::IsNoAdsPromptShown, false);
        Open(true);
        // Declined before the panel opens, so the extra row is already enabled when the card is
        // measured.
        if (c.noAds) offer->NoThanksButtonClicked.Invoke(0.1f);
        OpenPanel();
        const Span card = SpanOf("UISystems/SettingsPanel/Card");
        // Holds the lowest edge used so far. A card top at 400 gives a limit of 280; a row must
        // start below that, and its bottom then becomes the limit for the next one.
        float above = card.top - 120.0f;  // under the title
        int shown = 0;
        // Listed from top to bottom, since each row is compared with the one before it. Hidden
        // rows are skipped and must leave no gap.
        for (const char* path : {kVibration, kSound, kJoystick, kRestore, kNoAds}) {
            if (!Enabled(path)) continue;
            ++shown;
            const Span row = SpanOf(path);
            EXPECT_LT(row.top, above) << path << " overlaps what is above it";
            EXPECT_LE(row.width, card.width - 80.0f) << path;
            above = row.bottom;
        }
        EXPECT_EQ(shown, c.rows);
        EXPECT_GT(above - card.bottom, 20.0f) << "the last row keeps a margin";
        EXPECT_LT(above - card.bottom, 80.0f) << "and no empty band below it";
        // The first pass has nothing to compare with. After that neighbouring cases show different
        // row counts, so a card of fixed height would fail here.
        if (lastHeight > 0) {
            EXPECT_NE(card.top - card.bottom, lastHeight);
        }
        lastHeight = card.top - card.bottom;
    }
}

TEST_F(SettingsTest, ThePanelsButtonsWaitForTheOpeningToEnd) {
    Open();
    EXPECT_FALSE(Shown("UISystems/SettingsPanel"));
    ASSERT_TRUE(Press(kGear));
    EXPECT_TRUE(Shown("UISystems/SettingsPanel"));
    // The first pass runs a single 0.01 s step and the second 0.15 s more, so the rows are tried
    // just after the tap and again at 0.16 s.
    for (double t : {0.0, 0.15}) {
        world.RunFor(t > 0 ? t : 0.01);
        Engine::LogCapture quiet;
        for (const char* row : {kVibration, kSound, kJoystick, kRestore})
            EXPECT_FALSE(Press(row)) << row << " at " << t;
    }
    EXPECT_TRUE(HapticManager::IsHapticEnable()) << "taps during the opening change nothing";
    EXPECT_TRUE(SettingsUI::IsSoundEnable());
    world.RunFor(0.25);
    Engine::RectTransform* holder = settings->panelHolder.get();
    ASSERT_NE(holder, nullptr);
    EXPECT_FLOAT_EQ(holder->transform()->localScale().x, 1.0f);
    EXPECT_TRUE(Press(kVibration));
    // Closing through the background: the rows stop, and the panel hides at the end.
    ASSERT_TRUE(Press("UISystems/SettingsPanel/Background"));
    EXPECT_FALSE(settings->isOpen);
    world.RunFor(0.4);
    EXPECT_FALSE(Shown("UISystems/SettingsPanel"));
    Engine::Button* row = settings->vibrationButton.get();
    ASSERT_NE(row, nullptr);
    // The row buttons stay off once the panel is hidden, so a later opening does not begin with
    // live rows.
    EXPECT_FALSE(row->interactable());
}

TEST_F(SettingsTest, RestoreButtonShowsOffAndroidAndCallsItsHook) {
    const struct {
        const char* platform;
        bool shown;
    } cases[] = {{"Linux", true}, {"IPhonePlayer", true}, {"Android", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        const std::string platform = c.platform;
        SettingsUI::PlatformName = [platform] { return std::string_view(platform); };
        Open();
        // The panel stays closed in this loop, so the row's own flag is checked and not its
        // visibility.
        EXPECT_EQ(Enabled(kRestore), c.shown);
    }
    SettingsUI::PlatformName = nullptr;
    Open();
    OpenPanel();
    {
        // No restore hook is installed yet, so the tap must end in a log message and not in a
        // call.
        Engine::LogCapture log;
        ASSERT_TRUE(Press(kRestore));
        EXPECT_TRUE(log.Contains(SettingsUI::kRestoreUnavailable));
    }
    int restores = 0;
    SettingsUI::RestorePurchasesHook = [&] { ++restores; };
    ASSERT_TRUE(Press(kRestore));
    EXPECT_EQ(restores, 1);
}

TEST_F(SettingsTest, NoAdsButtonNeedsAnOfferAdsAndAnOfferShownOnce) {
    struct Case {
        bool offer, adsEnabled, promptShown, shown;
    };
    // The second case meets all three conditions; each of the others drops exactly one of them, so
    // every condition is shown to matter by itself.
    for (const Case& c : {Case{false, true, true, false}, Case{true, true, true, true},
                          Case{true, false, true, false}, Case{true, true, false, false}}) {
        // The trace prints the flags as digits: 101 means an offer, ads off, prompt already shown.
        SCOPED_TRACE(std::to_string(c.offer) + std::to_string(c.adsEnabled) + std::to_string(c.promptShown));
        PlayerPrefKeys::SetBool(PlayerPrefKeys::Key::IsAdsEnable, c.adsEnabled);
        PlayerPrefKeys::SetBool(PlayerPrefKeys::Key::IsNoAdsPromptShown, c.promptShown);
        // Created before Open because the message about a missing offer is logged while the scene
        // starts.
        Engine::LogCapture log;
        Open(c.offer);
        EXPECT_EQ(Enabled(kNoAds), c.shown);
        EXPECT_EQ(log.Contains("NoAdsOfferPrompt missing !"), !c.offer);
    }
}

TEST_F(SettingsTest, APurchaseDuringTheRunHidesTheNoAdsButtonAtTheNextOpening) {
    PlayerPrefKeys::SetBool(PlayerPrefKeys::Key::IsNoAdsPromptShown, true);
    Open(true);
    ASSERT_TRUE(Enabled(kNoAds));
    // Changed while the panel is closed and without a reload, so only a fresh check at the next
    // opening can hide the button.
    PlayerPrefKeys::SetBool(PlayerPrefKeys::Key::IsAdsEnable, false);
    OpenPanel();
    EXPECT_FALSE(Enabled(kNoAds));
}

TEST_F(SettingsTest, DecliningTheOfferFliesItIntoTheNoAdsButton) {
    Open(true);
    ASSERT_FALSE(Enabled(kNoAds));
    offer->NoThanksButtonClicked.Invoke(0.35f);
    EXPECT_TRUE(PlayerPrefKeys::GetBool(PlayerPrefKeys::Key::IsNoAdsPromptShown));
    EXPECT_TRUE(Enabled(kNoAds));
    Engine::Button* noAds = settings->noAdsIconBtn.get();
    ASSERT_TRUE(noAds && offer->panel);
    Engine::Transform* button = noAds->transform();
    float peak = 0.0f, peakAt = 0.0f;
    // Sixty steps cover 0.6 s. The strict comparison keeps the first frame that reaches the peak,
    // expected at 1.2 × 0.35 = 0.42 s or about frame 42; the tolerance is one and a half steps.
    for (int frame = 1; frame <= 60; ++frame) {
        world.Step();
        if (button->localScale().x > peak) {
            peak = button->localScale().x;
            peakAt = static_cast<float>(frame) * 0.01f;
        }
    }
    EXPECT_NEAR(peak, 1.5f, 1e-3f);
    EXPECT_NEAR(peakAt, 1.2f * 0.35f, 0.015f) << "grown past its size in 1.2 × the offer's duration";
    EXPECT_NEAR(offer->panel->transform()->localScale().x, 0.0f, 1e-4f) << "the offer shrank into it";
    world.RunFor(0.3);
    EXPECT_NEAR(button->localScale().x, 1.0f, 1e-4f);
    offer->NoThanksButtonClicked.Invoke(0.35f);  // no longer listening once shown
    // Had the panel still been listening, a second flight would be five steps in and the button's
    // scale would have left 1.
    world.RunFor(0.05);
    EXPECT_NEAR(button->localScale().x, 1.0f, 1e-4f);

    OpenPanel();
    ASSERT_TRUE(Press(kNoAds));
    // Comparing the whole list also catches a purchase reported twice by one tap.
    EXPECT_EQ(offer->purchases, (std::vector<std::string>{"noAdsIconBtn"}));
    EXPECT_EQ(offer->setups, 1);
}

}  // namespace
}  // namespace Halcyra::UI
