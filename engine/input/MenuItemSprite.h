#pragma once
#include "engine/input/MenuItem.h"

namespace eng {

// A button drawn with images (any nodes, usually sprites): the normal one, the one shown
// while pressed and the one shown while disabled; a missing one falls back to the normal
// image. The images become children anchored at (0, 0); the content size is the normal
// image's.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Ref* target, SEL_MenuHandler selector);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Ref* target, SEL_MenuHandler selector);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, std::function<void(Ref*)> callback);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Ref* target, SEL_MenuHandler selector);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, std::function<void(Ref*)> callback);

    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }
    virtual void setNormalImage(Node* image);
    virtual void setSelectedImage(Node* image);
    virtual void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    void updateImagesVisibility();

private:
    void replaceImage(Node*& slot, Node* image);
    Node* normal_ = nullptr;  // children of the item, so kept alive by it
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

}  // namespace eng
