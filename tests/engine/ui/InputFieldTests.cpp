#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestScene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Utf8.h"

namespace Engine::UITest {

struct RecordingTextInput final : TextInputBackend {
    std::vector<std::string> calls;
    void StartTextInput(const ScreenRect& area) override {
        calls.push_back("start " + std::to_string(static_cast<int>(area.x)) + "," +
                        std::to_string(static_cast<int>(area.y)));
    }
    void StopTextInput() override { calls.push_back("stop"); }
};

namespace {

class InputFieldTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        Canvas* canvas = MakeCanvas("HotelNameUI");
        RectTransform* box = MakeRect(canvas, "InputField", {270, 600}, {400, 80});  // x 70, y 560
        box->gameObject()->AddComponent<UIImage>();
        field = box->gameObject()->AddComponent<InputField>();
        RectTransform* textRect = MakeRect(box, "Text", {0, 0}, {0, 0});
        textRect->StretchToParent();
        shown = textRect->gameObject()->AddComponent<Text>();
        RectTransform* hintRect = MakeRect(box, "Placeholder", {0, 0}, {0, 0});
        hintRect->StretchToParent();
        hint = hintRect->gameObject()->AddComponent<Text>();
        hint->setText("Enter a name");
        field->textComponent = shown;
        field->placeholder = hint;
        field->onValueChanged.AddListener(this, [this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener(this, [this](const std::string& t) { ends.push_back(t); });
        backend = std::make_shared<RecordingTextInput>();
        ui.SetTextInputBackend(backend);
    }
    // The listeners write into this fixture's members, which go before the world does.
    void TearDown() override {
        field->onValueChanged.RemoveAllListeners();
        field->onEndEdit.RemoveAllListeners();
        UIFixture::TearDown();
    }
    void Type(const std::string& text) {
        ui.QueueText(text);
        world.Step();
    }
    void Key(EditKey key) {
        ui.QueueKey(key);
        world.Step();
    }

    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* hint = nullptr;
    std::shared_ptr<RecordingTextInput> backend;
    std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, MultiByteCharactersAreEditedAsWholeCodePoints) {
    Tap({270, 600});
    ASSERT_TRUE(field->isFocused());
    Type("a");
    Type("ü");  // 2 bytes
    Type("€");  // 3 bytes
    Type("😀");  // 4 bytes
    EXPECT_EQ(field->text(), "aü€😀");
    EXPECT_EQ(field->caretPosition(), 4u);
    EXPECT_EQ(shown->text(), "aü€😀");

    struct Step {
        EditKey key;
        const char* text;
        std::size_t caret;
    };
    const Step steps[] = {
        {EditKey::Backspace, "aü€", 3},                                 // the emoji goes as one
        {EditKey::Left, "aü€", 2},      {EditKey::Backspace, "a€", 1},  // ü before the caret
        {EditKey::Delete, "a", 1},                                      // € after it
        {EditKey::Home, "a", 0},        {EditKey::Backspace, "a", 0},   // nothing before the start
        {EditKey::End, "a", 1},         {EditKey::Right, "a", 1},       // nothing after the end
        {EditKey::Delete, "a", 1},
    };
    for (const Step& s : steps) {
        Key(s.key);
        EXPECT_EQ(field->text(), s.text);
        EXPECT_EQ(field->caretPosition(), s.caret);
    }
    // Insertion in the middle lands between code points.
    Type("😀ü");
    Key(EditKey::Left);
    Key(EditKey::Left);
    Type("€");
    EXPECT_EQ(field->text(), "a€😀ü");
    EXPECT_EQ(changes, (std::vector<std::string>{"a", "aü", "aü€", "aü€😀", "aü€", "a€", "a", "a😀ü", "a€😀ü"}));
    EXPECT_TRUE(ends.empty());
}

TEST_F(InputFieldTest, IncomingTextIsCleanedAndLimitedByCharacters) {
    field->characterLimit = 3;
    field->ActivateInputField();
    Type("x\xC3");          // a truncated sequence: only x arrives
    Type("\xF0\x9F\x98");   // a truncated emoji: nothing
    Type("\xED\xA0\x80");   // an encoded surrogate: nothing
    Type("line\nbreak\t");  // control characters dropped, then cut at the limit
    EXPECT_EQ(field->text(), "xli");
    Type("ü");
    EXPECT_EQ(field->text(), "xli") << "full";
    Key(EditKey::Backspace);
    Type("😀😀");  // only one fits
    EXPECT_EQ(field->text(), "xl😀");
    EXPECT_EQ(Utf8::CodePointCount(field->text()), 3u);
    field->setText(
        "\xFFgr\xC0\xAF"
        "and hotel");  // setText cleans and limits the same way
    EXPECT_EQ(field->text(), "gra");
    // Typed markup is shown as typed, not read as a size tag.
    field->characterLimit = 0;
    field->setText("<size=200>BIG");
    EXPECT_EQ(shown->plainText(), "<size=200>BIG");
}

TEST_F(InputFieldTest, FocusFollowsTapsAndDrivesTheTextInputBackend) {
    field->SetTextWithoutNotify("HALCYRA");
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(hint->enabled());
    Tap({270, 600});
    EXPECT_EQ(ui.focusedField(), field);
    EXPECT_EQ(field->caretPosition(), 7u) << "the caret starts at the end";
    EXPECT_EQ(backend->calls, std::vector<std::string>{"start 70,560"});
    EXPECT_TRUE(Input::For(world).IsClaimed(0) == false) << "the claim ended with the touch";

    // Typing while nothing has the focus goes nowhere; a tap on the game ends the edit.
    Tap({270, 100});
    EXPECT_EQ(ui.focusedField(), nullptr);
    EXPECT_EQ(ends, std::vector<std::string>{"HALCYRA"});
    EXPECT_EQ(backend->calls.back(), "stop");
    Type("zzz");
    EXPECT_EQ(field->text(), "HALCYRA");

    // Submit keeps the text, cancel restores the text from the start of the edit.
    field->ActivateInputField();
    Key(EditKey::Backspace);
    Key(EditKey::Submit);
    EXPECT_EQ(ends.back(), "HALCYR");
    field->ActivateInputField();
    Key(EditKey::Backspace);
    Key(EditKey::Backspace);
    EXPECT_EQ(field->text(), "HALC");
    Key(EditKey::Cancel);
    EXPECT_EQ(field->text(), "HALCYR");
    EXPECT_EQ(ends.back(), "HALCYR");
    EXPECT_FALSE(field->isFocused());

    // The placeholder shows only while the text is empty.
    field->setText("");
    EXPECT_TRUE(hint->enabled());

    // A disabled field cannot keep the focus.
    field->ActivateInputField();
    field->gameObject()->SetActive(false);
    EXPECT_EQ(ui.focusedField(), nullptr);
    field->gameObject()->SetActive(true);
    field->interactable = false;
    Tap({270, 600});
    EXPECT_EQ(ui.focusedField(), nullptr);
}

TEST_F(InputFieldTest, CaretIsDrawnAfterTheCharacterBeforeIt) {
    shown->alignment = TextAnchor::MiddleLeft;
    shown->fontSize = 40;
    field->caretWidth = 2;
    field->ActivateInputField();
    Type("ü€");
    Key(EditKey::Left);
    UIDrawList list;
    ui.BuildDrawList(list);
    // Monospace estimate: 0.55 × 40 = 22 per character; one character in from x 70.
    const UIDrawCommand& caret = list.commands.back();
    EXPECT_EQ(caret.type, UIDrawCommandType::Rect);
    EXPECT_NEAR(caret.rect.x + caret.rect.width * 0.5f, 70 + 22, 1e-3f);
    EXPECT_NEAR(caret.rect.height, 48, 1e-3f);  // one line: 1.2 × 40
    EXPECT_EQ(caret.colors.bottomLeft, field->caretColor);
}

}  // namespace
}  // namespace Engine::UITest

namespace Engine {
namespace {

// A world torn down while a field holds the focus: the field's disable must not reach a
// system that is already gone (run under the sanitizers).
TEST(InputFieldTeardown, AWorldEndsWhileAFieldIsFocused) {
    auto backend = std::make_shared<UITest::RecordingTextInput>();
    {
        World world{std::make_unique<FixedStepClock>()};
        GameObject* root = GameObject::Create("HUD");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        GameObject* go = GameObject::Create("Field", root->transform());
        go->AddComponent<RectTransform>();
        InputField* field = go->AddComponent<InputField>();
        UIEventSystem::For(world).SetTextInputBackend(backend);
        field->ActivateInputField();
        ASSERT_TRUE(field->isFocused());
        world.Step();
    }
    EXPECT_FALSE(backend->calls.empty());
}

}  // namespace
}  // namespace Engine
