#include "engine/backends/Application.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace eng {

void Application::frameShown() {
    if (firstFrameShown_) return;
    firstFrameShown_ = true;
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
