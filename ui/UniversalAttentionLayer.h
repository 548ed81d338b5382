#pragma once
#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "ui/DialogLayer.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng
class DialogMenu;

// A two-button question whose buttons run actions the caller gives. The right button
// ("Okay") is the confirmation and the left one ("Cancel") the refusal; a button whose
// action is empty closes the dialog.
class UniversalAttentionLayer : public DialogLayer {
public:
    ENG_CREATE_FUNC(UniversalAttentionLayer)
    bool init() override;

    virtual void leaveButton();   // the left button
    virtual void cancelButton();  // the right button
    // Makes and places the background picture; subclasses pick another one.
    virtual eng::Sprite* initBackground();

    void setDescription(const std::string& text);
    void setLeftButtonTxt(const std::string& text);
    void setRightButtonTxt(const std::string& text);

    eng::Node* getDescription() const { return description_; }
    eng::Node* getLeftLabel() const { return leftLabel_; }
    eng::Node* getRightLabel() const { return rightLabel_; }
    DialogMenu* getLeftMenu() const { return leftMenu_; }
    DialogMenu* getRightMenu() const { return rightMenu_; }
    const eng::Size& getBackgroundSize() const { return backgroundSize_; }

    std::function<void()> leftAction;
    std::function<void()> rightAction;

protected:
    UniversalAttentionLayer() = default;
    static void setText(eng::Node* label, const std::string& text);

    // Children of the background, which is a child of the dialog.
    eng::Node* description_ = nullptr;
    eng::Node* leftLabel_ = nullptr;
    eng::Node* rightLabel_ = nullptr;
    DialogMenu* rightMenu_ = nullptr;
    DialogMenu* leftMenu_ = nullptr;
    eng::Size backgroundSize_;
};
