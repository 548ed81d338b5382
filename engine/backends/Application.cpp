#include "engine/backends/Application.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

void Application::frameShown() {
    if (firstFrameShown_) return;
    firstFrameShown_ = true;
#ifdef __EMSCRIPTEN__
    // The page takes its loading line down, and a test reads the time (milliseconds since
    // the page began to load).
    EM_ASM({
        Module.peloraFirstFrameAt = performance.now();
        if (Module.onFirstFrame) Module.onFirstFrame();
    });
#endif
    const char* fd = std::getenv("ENGINE_FIRST_FRAME_FD");
    if (!fd || !*fd) return;
    char* end = nullptr;
    errno = 0;
    long n = std::strtol(fd, &end, 10);
    if (errno || *end || n < 0 || n > 1 << 20) return;
    const char byte = 1;
    if (::write(static_cast<int>(n), &byte, 1) != 1) return;
    ::close(static_cast<int>(n));
}

}  // namespace eng
