/*
 * Passes the opening and closing of text entry to the page's script, and the page's typing back to
 * the InputFeed.
 */
#include "engine/backends/web/WebTextInput.h"

#include <emscripten.h>

#include "engine/input/InputFeed.h"

namespace eng {

void WebTextInput::open() {
    EM_ASM({
        if (Module.peloraTextInput) Module.peloraTextInput.open();
    });
}

void WebTextInput::close() {
    EM_ASM({
        if (Module.peloraTextInput) Module.peloraTextInput.close();
    });
}

}  // namespace eng

// What the page's input calls (Module.ccall); the text is UTF-8.
extern "C" {
// The page finds these functions by name: extern "C" keeps the names unmangled, and
// EMSCRIPTEN_KEEPALIVE keeps the linker from dropping functions nothing here calls.
EMSCRIPTEN_KEEPALIVE void peloraTextInsert(const char* text) {
    if (text && *text) eng::InputFeed::getInstance().insertText(text);
}
EMSCRIPTEN_KEEPALIVE void peloraTextCompose(const char* text) {
    eng::InputFeed::getInstance().setComposition(text ? text : "");
}
EMSCRIPTEN_KEEPALIVE void peloraTextDelete() { eng::InputFeed::getInstance().deleteBackward(); }
EMSCRIPTEN_KEEPALIVE void peloraTextReturn() { eng::InputFeed::getInstance().keyboardReturn(); }
}
