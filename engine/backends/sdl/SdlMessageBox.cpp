/*
 * Shows a blocking two-button SDL message box built from stack data and turns the id of the
 * pressed button into a bool.
 */
#include "engine/backends/sdl/SdlMessageBox.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace eng {

bool askYesNo(const std::string& title, const std::string& message) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
    };
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.window = SDL_GetKeyboardFocus();
    data.title = title.c_str();
    data.message = message.c_str();
    data.numbuttons = 2;
    data.buttons = buttons;
    int pressed = 0;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        log("could not show the question \"%s\": %s", message.c_str(), SDL_GetError());
        return false;
    }
    // Just the id given to "Yes" counts, so a box closed without a choice reads as "No".
    return pressed == 1;
}

}  // namespace eng
