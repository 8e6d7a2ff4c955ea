/*
 * Follows the hotel name from the preferences to the curved sign and through the rename panel, and
 * checks upper-casing and the star rating as plain functions. Typed text reaches the sign at once
 * as a preview, but it reaches the stored name only through a finished video with the rename id.
 * OpenHotel has to run before the fixture's pointers are used, and calling it again builds a new
 * scene over the same preferences, which is how the tests see what was kept.
 */
#include <gtest/gtest.h>

#include "engine/locale/TextCase.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/management/CurvedText.h"
#include "game/management/HotelInformationController.h"
#include "game/management/HotelNameUI.h"
#include "game/management/HotelNameWorld.h"
#include "game/management/OfficeFixture.h"

namespace Halcyra::GamePlay::HotelManagement {
namespace {

using Engine::GameObject;

// The name sign (curved), the rename panel with its field and buttons, and the star sign.
class HotelNameTest : public Testing::OfficeFixture {
protected:
    void OpenHotel() {
        Open([this] {
            GameObject* signObject = GameObject::Create("Name Sign");
            auto* text = signObject->AddComponent<Engine::WorldText>();
            // The curved text sits on the same object as the plain one, because Shown finds it
            // with GetComponent from hotelNameText.
            signObject->AddComponent<CurvedText>();
            sign = signObject->AddComponent<HotelNameWorld>();
            sign->hotelNameText = text;

            GameObject* root = GameObject::Create("Rename");
            rename = root->AddComponent<HotelNameUI>();
            rename->inputPanel = root->AddComponent<Engine::RectTransform>();
            rename->panel =
                GameObject::Create("Card", root->transform())->AddComponent<Engine::RectTransform>();
            rename->inputField =
                GameObject::Create("Field", root->transform())->AddComponent<Engine::InputField>();
            rename->saveBtn = GameObject::Create("Save", root->transform())->AddComponent<Engine::Button>();
            rename->cancelBtn =
                GameObject::Create("Cancel", root->transform())->AddComponent<Engine::Button>();

            GameObject* stars = GameObject::Create("Star Sign");
            starSign = stars->AddComponent<Engine::WorldText>();
            stars->AddComponent<HotelInformationController>()->hotelStarCountTMP = starSign;
        });
    }
    // Asks the curved text what it displays, so a test sees the sign itself, preview included, and
    // not the stored name.
    std::string Shown() { return Ref(sign->hotelNameText).GetComponent<CurvedText>()->ShownText(); }
    // The field is emptied first; otherwise the inserted text would join the name that the panel
    // put there on opening.
    void Type(const std::string& text) {
        Engine::InputField& field = Ref(rename->inputField);
        field.setText("");
        field.InsertText(text);
    }

    HotelNameWorld* sign = nullptr;
    HotelNameUI* rename = nullptr;
    Engine::WorldText* starSign = nullptr;
};

TEST_F(HotelNameTest, TheSignReadsTheStoredNameOrTheDefault) {
    OpenHotel();
    EXPECT_EQ(Shown(), "HALCYRA");
    EXPECT_FALSE(rename->IsOpen());
    // Written straight to the preferences, so the rebuilt scene has to read the name from there.
    Engine::PlayerPrefs::SetString("HotelName", "BLUE BAY");
    OpenHotel();
    EXPECT_EQ(Shown(), "BLUE BAY");
}

// Preview and stored name are kept apart: the sign reads GRAND while typing, yet cancelling brings
// back HALCYRA. The joystick is closed for as long as the panel is open, so cancelling must also
// release it or the player could not move afterwards.
TEST_F(HotelNameTest, TypingShowsCapitalsAtOnceAndCancelRestoresTheStoredName) {
    OpenHotel();
    rename->OpenHotelNameUI();
    EXPECT_TRUE(rename->IsOpen());
    EXPECT_EQ(Ref(rename->inputField).text(), "HALCYRA");
    EXPECT_TRUE(Ref(rename->inputField).isFocused());
    EXPECT_TRUE(Joystick()->joystickClosed);
    Type("grand");
    EXPECT_EQ(Shown(), "GRAND");
    Ref(rename->cancelBtn).onClick.Invoke();
    EXPECT_EQ(Shown(), "HALCYRA");
    EXPECT_FALSE(rename->IsOpen());
    EXPECT_FALSE(Joystick()->joystickClosed);
    EXPECT_EQ(HotelNameWorld::HotelName(), "HALCYRA");
}

TEST_F(HotelNameTest, OnlyAFinishedVideoStoresTheName) {
    OpenHotel();
    rename->OpenHotelNameUI();
    Type("grand");
    // Neither a failure with the right id nor a success with another id may store the name; both
    // must leave the panel open and the preview standing.
    Reward(RwCallback::Failed, HotelNameUI::kRewardedEventId);
    Reward(RwCallback::Finished, "IncreasePlayerCapacity");
    EXPECT_TRUE(rename->IsOpen());
    EXPECT_EQ(Shown(), "GRAND");
    EXPECT_EQ(HotelNameWorld::HotelName(), "HALCYRA");

    Reward(RwCallback::Finished, HotelNameUI::kRewardedEventId);
    EXPECT_FALSE(rename->IsOpen());
    EXPECT_EQ(HotelNameWorld::HotelName(), "GRAND");
    OpenHotel();
    EXPECT_EQ(Shown(), "GRAND");
}

TEST_F(HotelNameTest, TheSignLaysOneGlyphPerCharacterAlongAnArch) {
    OpenHotel();
    // Ô takes two bytes in UTF-8, so this name has five characters in six bytes. Five glyphs
    // therefore prove that the text is split by character and not by byte.
    sign->SetHotelName("HÔTEL");
    const auto glyphs = Ref(sign->hotelNameText).GetComponent<CurvedText>()->Glyphs();
    ASSERT_EQ(glyphs.size(), 5u);
    EXPECT_EQ(glyphs[1]->text, "Ô");
    // Symmetric about the middle glyph, which stands highest and upright.
    const auto pos = [&](std::size_t i) { return glyphs[i]->transform()->localPosition(); };
    EXPECT_NEAR(pos(2).x, 0.0f, 0.3f);
    EXPECT_GT(pos(0).x, pos(1).x) << "a reader on the sign's forward side has local -x on the right";
    EXPECT_LT(pos(0).y, pos(2).y);
    EXPECT_LT(pos(4).y, pos(2).y);
    EXPECT_GT(glyphs[0]->transform()->localEulerAngles().z, 0.0f) << "turned with the curve";
    // A shorter name must also drop the surplus glyphs, from five to two.
    sign->SetHotelName("AB");
    EXPECT_EQ(Ref(sign->hotelNameText).GetComponent<CurvedText>()->Glyphs().size(), 2u);
}

TEST(TextCaseTest, UpperCaseByTheInvariantRulesInEveryScript) {
    // Some literals are split after an escape because \x takes in as many hex digits as follow it:
    // an e or b directly behind would become part of the escape. The malformed byte is expected to
    // turn into U+FFFD, which is EF BF BD in UTF-8, and both forms of the small sigma give the
    // same capital.
    const std::pair<const char*, const char*> cases[] = {
        {"grand", "GRAND"},
        {"h\xC3\xB4tel", "H\xC3\x94TEL"},  // hôtel
        {"\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",
         "\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2"},      // привет
        {"\xCF\x83\xCE\xBF\xCF\x82", "\xCE\xA3\xCE\x9F\xCE\xA3"},  // σος
        {"istanbul", "ISTANBUL"},                                  // no Turkish dotted I
        {"stra\xC3\x9F"
         "e",
         "STRA\xC3\x9F"
         "E"},                                                         // ß kept: one for one
        {"\xE6\x9D\xB1\xE4\xBA\xAC 7", "\xE6\x9D\xB1\xE4\xBA\xAC 7"},  // 東京: no case
        {"a\xFF"
         "b",
         "A\xEF\xBF\xBD"
         "B"},  // malformed byte
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Engine::TextCase::ToUpperInvariant(in), out) << in;
}

// The text is money divided by rate, never below 1, with one decimal that is dropped when zero:
// 2345 / 500 = 4.69 gives 4.7. A rate of 0 must give 1 instead of dividing. 1025 / 500 = 2.05 must
// give 2, so rounding halves upward would fail here. The largest int gives 4294967.294, which
// needs more than a float, whose steps are 0.5 at that size.
TEST(StarTextTest, StarsPerRateOfMoneyEarnedToOneDecimal) {
    const struct {
        int money;
        float rate;
        const char* text;
    } cases[] = {
        {0, 500, "1"},         {499, 500, "1"},  {500, 500, "1"},
        {2345, 500, "4.7"},    {1025, 500, "2"}, {1075, 500, "2.2"},
        {2500, 500, "5"},      {1000, 0, "1"},   {2147483647, 500, "4294967.3"},
        {1234, 250.5f, "4.9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HotelInformationController::StarText(c.money, c.rate), c.text) << c.money << "/" << c.rate;
}

TEST_F(HotelNameTest, TheStarSignFollowsTheMoneyEarned) {
    OpenHotel();
    EXPECT_EQ(starSign->text, "1");
    // Only the money changes here, so the sign has to follow it without being rebuilt. The
    // expected 4.7 is the table's result for 2345 at a rate of 500.
    Zember::Ostrin::Economy::GameEconomy::AdjustPlayerMoney(2345);
    EXPECT_EQ(starSign->text, "4.7");
}

}  // namespace
}  // namespace Halcyra::GamePlay::HotelManagement
