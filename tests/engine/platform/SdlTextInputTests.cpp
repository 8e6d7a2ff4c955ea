/*
 * Feeds hand-made SDL events to the text backend and reads the outcome from a focused field.
 * HandleEvent returns whether it took the event, and the field's text is checked only after
 * world.Step(). Backspace is refused until StartTextInput has run, while text is taken even before
 * that.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/platform/SdlTextInput.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UITestScene.h"

namespace Engine::UITest {
namespace {

// Synthetic SDL events: no window or SDL_Init is needed to translate them.
SDL_Event TextEvent(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event starts zeroed and the copy stops one byte short of the buffer, so the text stays
    // terminated.
    std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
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
    // Backspace takes away the whole ü, both of its bytes, not just the last one.
    EXPECT_EQ(field->text(), "gr");
    EXPECT_TRUE(backend.HandleEvent(KeyDown(SDLK_RETURN)));
    world.Step();
    EXPECT_FALSE(field->isFocused());
    backend.StopTextInput();
    EXPECT_FALSE(backend.active());
}

}  // namespace
}  // namespace Engine::UITest
