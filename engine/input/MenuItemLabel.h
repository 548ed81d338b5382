#pragma once
#include <string>

#include "engine/input/MenuItem.h"

namespace eng {

// A button made of a label (any node; its text can be changed when it implements
// LabelProtocol). While pressed it grows to 1.2 times its scale, like a button giving way
// under the finger; disabled, the label takes the disabled colour.
class MenuItemLabel : public MenuItem {
public:
    static constexpr int kZoomActionTag = 0x4d454e55;

    static MenuItemLabel* create(Node* label);
    static MenuItemLabel* create(Node* label, Ref* target, SEL_MenuHandler selector);
    static MenuItemLabel* create(Node* label, std::function<void(Ref*)> callback);
    bool initWithLabel(Node* label, std::function<void(Ref*)> callback);

    Node* getLabel() const { return label_; }
    void setLabel(Node* label);
    // Sets the label's text and takes over its new size; logs when the label has no text.
    void setString(const std::string& text);
    const Color3B& getDisabledColor() const { return disabledColor_; }
    void setDisabledColor(const Color3B& c);

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    Node* label_ = nullptr;  // a child of the item
    Color3B disabledColor_{126, 126, 126};
    Color3B colorBackup_;
    float originalScale_ = 1;
};

}  // namespace eng
