#pragma once

namespace eng {

// What the platform runner calls on the application object: once when the engine is ready,
// and when the program goes to the background (minimised, asked to quit) and comes back.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace eng
