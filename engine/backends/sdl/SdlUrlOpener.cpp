/*
 * Passes a link to SDL_OpenURL and answers whether SDL took it, logging the link either way.
 */
#include "engine/backends/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace eng {

bool openUrlWithSdl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        log("could not open the link %s: %s", url.c_str(), SDL_GetError());
        return false;
    }
    logDebug("opened link %s", url.c_str());
    return true;
}

}  // namespace eng
