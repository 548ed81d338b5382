#pragma once
#include <functional>
#include <string>

#include "engine/core/Geometry.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng
class CustomLabel;
class DialogLayer;
class DialogMenu;
class ScaleSpriteMenuItem;

// The pieces the standard dialogs share: positions as fractions of a background picture,
// the close button, the buttons with a pressed grey copy, and centred labels.
class DialogChrome {
public:
    static constexpr const char* kClosePicture = "UIPowerUp_Close.png";
    // The point at (fx, fy) of node's content size.
    static eng::Vec2 at(const eng::Node* node, float fx, float fy);
    // A picture by the frame-or-file rule, anchored at its centre at `position` in parent.
    static eng::Sprite* addPicture(eng::Node* parent, const std::string& name, eng::Vec2 position, int z);
    // "UIPowerUp_Close.png" in its own menu at (0.931, 0.925) of background, z-order 2;
    // it closes the dialog, and it is the button Escape presses.
    static DialogMenu* addCloseButton(DialogLayer* dialog, eng::Node* background);
    // A button of one picture (pressed: its grey copy) in its own menu standing at
    // `position`, so the menu can be moved or hidden with the button. nullptr when the
    // picture is missing. A close picture on a dialog's background is the button Escape
    // presses.
    static DialogMenu* addButton(eng::Node* parent, const std::string& picture, eng::Vec2 position, int z,
                                 std::function<void()> action);
    // A centred CustomLabel; width 0 means no wrapping.
    static CustomLabel* addLabel(eng::Node* parent, const std::string& text, float size, const std::string& font,
                                 eng::Vec2 position, int z, float width = 0);
};
