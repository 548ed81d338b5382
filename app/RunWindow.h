#pragma once
#include <memory>

#include "engine/backends/Application.h"

namespace eng {
class HeadlessApplication;
class SdlApplication;
}  // namespace eng
class InputSession;
struct RunOptions;

// What the run plays in: a headless application with a simulated clock, or a window. At
// most one of the two pointers is set; both point into `app`.
struct RunWindow {
    std::unique_ptr<eng::Application> app;
    eng::HeadlessApplication* headless = nullptr;
    eng::SdlApplication* window = nullptr;

    // Made, not yet opened. A replay opens at its recorded frame size.
    static RunWindow make(const RunOptions& options, const InputSession& session);
};
