#pragma once
#include <functional>

namespace eng {

// The resources a browser page fetches after its first frame (the round's art and sounds,
// the fallback font), so that the first frame waits only for what the home scene draws. A
// screen that needs them asks ready() before it opens and waits while it is false. On the
// desktop every file is there from the start.
class DeferredFiles {
public:
    static bool ready();
    // Stands in for the page; nullptr restores the real answer.
    static void setProbeForTest(std::function<bool()> probe);
};

}  // namespace eng
