/*
 * Bridges SDL text entry and the interface's event system. Starting and stopping text input
 * switches SDL's own text mode and the active flag together, and that flag decides whether key
 * presses are taken as editing keys. HandleEvent sorts SDL events into typed text, unfinished
 * composition, paste and editing keys, queues each on the event system, and reports whether it
 * consumed the event.
 */
#include "engine/platform/SdlTextInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/UIEventSystem.h"

namespace Engine {

// The weak reference is empty unless a shared_ptr already owns `ui`; HandleEvent would then
// consume nothing.
SdlTextInput::SdlTextInput(UIEventSystem& ui, int windowHeight)
    : ui_(ui.weak_from_this()), windowHeight_(windowHeight < 1 ? 1 : windowHeight) {}

void SdlTextInput::StartTextInput(const ScreenRect& area) {
    SDL_Rect rect;
    rect.x = static_cast<int>(std::lround(area.x));
    // Flips a y-up rectangle to SDL's y-down one, whose y is the top edge: height 800, area.y 100
    // and area.height 40 give 660.
    rect.y = static_cast<int>(std::lround(static_cast<float>(windowHeight_) - (area.y + area.height)));
    rect.w = static_cast<int>(std::lround(area.width));
    rect.h = static_cast<int>(std::lround(area.height));
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
    active_ = true;
}

void SdlTextInput::StopTextInput() {
    SDL_StopTextInput();
    active_ = false;
}

bool SdlTextInput::HandleEvent(const SDL_Event& event) {
    auto ui = ui_.lock();
    if (!ui) return false;
    if (event.type == SDL_TEXTINPUT) {
        // SDL hands over a NUL-terminated UTF-8 buffer; the field cleans what it receives.
        const char* begin = event.text.text;
        // The search is bounded by the array's size, so it cannot run past the buffer.
        const char* end = std::find(begin, begin + sizeof(event.text.text), '\0');
        ui->QueueText(std::string(begin, end));
        return true;
    }
    if (event.type == SDL_TEXTEDITING) {
        const char* begin = event.edit.text;
        const char* end = std::find(begin, begin + sizeof(event.edit.text), '\0');
        ui->QueueComposition(std::string(begin, end));
        return true;
    }
    // Character keys fall through to false below, since their text arrives separately as
    // SDL_TEXTINPUT.
    if (event.type != SDL_KEYDOWN || !active_) return false;
    if (event.key.keysym.sym == SDLK_v && (event.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0) {
        // Pasted like typed text: the field drops line breaks and control characters and
        // keeps to its limit.
        if (char* clip = SDL_GetClipboardText()) {
            ui->QueueText(clip);
            // SDL allocates the clipboard copy, so it must go back through SDL_free.
            SDL_free(clip);
        }
        return true;
    }
    switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE:
            ui->QueueKey(EditKey::Backspace);
            return true;
        case SDLK_DELETE:
            ui->QueueKey(EditKey::Delete);
            return true;
        case SDLK_LEFT:
            ui->QueueKey(EditKey::Left);
            return true;
        case SDLK_RIGHT:
            ui->QueueKey(EditKey::Right);
            return true;
        case SDLK_HOME:
            ui->QueueKey(EditKey::Home);
            return true;
        case SDLK_END:
            ui->QueueKey(EditKey::End);
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            ui->QueueKey(EditKey::Submit);
            return true;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            ui->QueueKey(EditKey::Cancel);
            return true;
        default:
            return false;
    }
}

}  // namespace Engine
