/*
 * Builds a menu label whose press handlers go straight to MenuItem, skipping MenuItemLabel and the
 * press effects it would add.
 */
#include "ui/GameItemLabel.h"

GameItemLabel* GameItemLabel::create(eng::Node* label, eng::Ref* target, eng::SEL_MenuHandler selector) {
    auto* item = new (std::nothrow) GameItemLabel();
    bool ok = item && item->initWithLabel(label, nullptr);
    if (ok) item->setTarget(target, selector);
    return eng::finishCreate(item, ok);
}

void GameItemLabel::activate() { MenuItem::activate(); }
void GameItemLabel::selected() { MenuItem::selected(); }
void GameItemLabel::unselected() { MenuItem::unselected(); }
