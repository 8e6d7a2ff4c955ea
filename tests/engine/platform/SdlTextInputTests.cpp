/*
 * Feeds hand-built SDL events straight into an SdlTextInput backend and checks what a focused
 * InputField ends up holding. Small builders fill in the events, and each test activates a field,
 * sends events and runs a frame before reading most results. Text events are accepted as soon as
 * the field is active, while editing keys also need StartTextInput to have been called.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/platform/SdlTextInput.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestScene.h"

namespace Engine::UITest {
namespace {

// Synthetic SDL events: no window or SDL_Init is needed to translate them.
SDL_Event TextEvent(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Copying one byte less than the array holds keeps the last zero from the initializer, so
    // longer input is cut but still terminated.
    std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
    return e;
}

SDL_Event EditingEvent(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    std::strncpy(e.edit.text, utf8, sizeof(e.edit.text) - 1);
    return e;
}

SDL_Event KeyDown(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

using SdlTextInputTest = UIFixture;

TEST_F(SdlTextInputTest, TextAndEditingKeysReachTheFocusedField) {
    Canvas* canvas = MakeCanvas("HUD");
    InputField* field =
        MakeRect(canvas, "Field", {270, 600}, {400, 80})->gameObject()->AddComponent<InputField>();
    SdlTextInput backend(ui, 1170);
    field->ActivateInputField();

    EXPECT_TRUE(backend.HandleEvent(TextEvent("gr\xC3\xBC")));  // "grü"
    EXPECT_FALSE(backend.HandleEvent(KeyDown(SDLK_BACKSPACE)))
        << "keys are left alone while SDL text input is off";
    backend.StartTextInput({0, 0, 10, 10});  // as the event system does when a field takes the focus
    EXPECT_TRUE(backend.HandleEvent(KeyDown(SDLK_BACKSPACE)));
    EXPECT_FALSE(backend.HandleEvent(KeyDown(SDLK_a))) << "letters arrive as text events";
    world.Step();
    // Exactly one backspace took effect and it removed both bytes of "ü"; had the earlier, refused
    // one counted too, "g" would be left.
    EXPECT_EQ(field->text(), "gr");
    EXPECT_TRUE(backend.HandleEvent(KeyDown(SDLK_RETURN)));
    world.Step();
    EXPECT_FALSE(field->isFocused());
    backend.StopTextInput();
    EXPECT_FALSE(backend.active());
}

// An input method composes in place (shown, not typed) until it hands over the finished text.
TEST_F(SdlTextInputTest, AComposedTextIsShownAtTheCaretUntilTheFinishedTextReplacesIt) {
    Canvas* canvas = MakeCanvas("HUD");
    RectTransform* rt = MakeRect(canvas, "Field", {270, 600}, {400, 80});
    auto* shown = MakeRect(canvas, "Text", {270, 600}, {400, 80})->gameObject()->AddComponent<Text>();
    auto* field = rt->gameObject()->AddComponent<InputField>();
    field->textComponent = shown;
    // The limit counts characters, not bytes: "ab" leaves room for two more, so the field ends
    // with four characters in eight bytes.
    field->characterLimit = 4;
    int changes = 0;
    field->onValueChanged.AddListener(this, [&](const std::string&) { ++changes; });
    SdlTextInput backend(ui, 1170);
    field->ActivateInputField();
    backend.StartTextInput({0, 0, 10, 10});

    backend.HandleEvent(TextEvent("ab"));
    world.Step();
    // Puts the caret between "a" and "b", so both the composition and the finished text must land
    // in the middle.
    field->setCaretPosition(1);
    EXPECT_TRUE(backend.HandleEvent(EditingEvent("\xE3\x81\x8B")));  // "か" being composed
    world.Step();
    EXPECT_EQ(field->text(), "ab");
    // The literal is split because a hex escape takes every hex digit that follows, and "b" is
    // one.
    EXPECT_EQ(shown->text(),
              "a\xE3\x81\x8B"
              "b");
    EXPECT_EQ(changes, 1) << "a composition is not a change of the text";

    // An empty editing event clears the composition before the finished text arrives.
    backend.HandleEvent(EditingEvent(""));
    backend.HandleEvent(TextEvent("\xE6\xBC\xA2\xE5\xAD\x97\xE3\x81\x8B"));  // "漢字か": one fits
    world.Step();
    EXPECT_EQ(field->text(),
              "a\xE6\xBC\xA2\xE5\xAD\x97"
              "b");
    EXPECT_EQ(shown->text(), field->text());
    EXPECT_EQ(field->composition(), "");

    backend.HandleEvent(EditingEvent("x"));
    field->DeactivateInputField();
    // No frame runs after the deactivation, so the shown text must already match here.
    EXPECT_EQ(shown->text(), field->text()) << "an unfinished composition goes with the focus";
    backend.StopTextInput();
}

}  // namespace
}  // namespace Engine::UITest
