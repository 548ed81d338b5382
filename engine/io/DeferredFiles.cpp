#include "engine/io/DeferredFiles.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

namespace {

std::function<bool()>& probe() {
    static std::function<bool()> p;
    return p;
}

}  // namespace

bool DeferredFiles::ready() {
    if (probe()) return probe()();
#ifdef __EMSCRIPTEN__
    // Set by the page once the later package is in the file system.
    return EM_ASM_INT({ return Module.peloraDeferredReady ? 1 : 0; }) != 0;
#else
    return true;
#endif
}

void DeferredFiles::setProbeForTest(std::function<bool()> p) { probe() = std::move(p); }

}  // namespace eng
