#pragma once
// Reads the node tree of a gallery shot as the player sees it and reports what a look at
// the picture tends to miss: text outside its panel or the visible area, texts drawn over
// each other or onto a button or a panel not theirs, buttons and captions covered by a picture drawn
// after them, and text too faint against what is behind it.
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace eng {
class HeadlessApplication;
class Node;
}  // namespace eng

struct LayoutHit {
    std::string scene;
    // "outside-visible", "outside-panel", "outside-plate", "overlap", "onto-button", "onto-panel",
    // "covered", "contrast"
    std::string kind;
    std::string what;  // the nodes and their boxes
    // One line: scene, kind, nodes; the same hit gives the same line run after run.
    std::string line() const { return scene + " " + kind + " " + what; }
};

class LayoutCheck {
public:
    // The least contrast of text against what is behind it, as the web's guidance has it.
    static constexpr double kMinContrast = 4.5;

    // Checks the running scene of a shot drawn a moment ago by `app`.
    void checkShot(const std::string& scene, eng::Node* root, const eng::HeadlessApplication& app);
    const std::vector<LayoutHit>& hits() const { return hits_; }

    // The contrast ratio of two colours (1 to 21) by their relative luminance.
    static double contrast(const eng::Color4B& a, const eng::Color4B& b);

private:
    std::vector<LayoutHit> hits_;
};
