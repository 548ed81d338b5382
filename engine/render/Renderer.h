#pragma once

namespace eng {

// Draws into the window or an offscreen surface, in window pixels.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
};

}  // namespace eng
