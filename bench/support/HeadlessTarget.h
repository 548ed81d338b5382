#pragma once
#include <cstdio>
#include <string>

#include "engine/backends/headless/HeadlessApplication.h"
#include "engine/render/Renderer.h"

namespace bench {

// The headless software renderer a drawing benchmark draws into, opened and handed to the
// director; `device` is the SDL renderer behind it, for plain-SDL baselines.
struct HeadlessTarget {
    eng::HeadlessApplication app;
    eng::Renderer* renderer = nullptr;
    SDL_Renderer* device = nullptr;
    HeadlessTarget() {
        std::string error;
        if (!app.open(&error)) std::fprintf(stderr, "%s\n", error.c_str());
        renderer = app.getRenderer();
        device = renderer ? renderer->getDevice() : nullptr;
    }
};

}  // namespace bench
