#pragma once
#include "engine/input/MenuItemLabel.h"

// A touchable label that does not react visually: pressing it neither zooms it nor changes
// its colour, but a tap still calls the selector on the target.
class GameItemLabel : public eng::MenuItemLabel {
public:
    static GameItemLabel* create(eng::Node* label, eng::Ref* target, eng::SEL_MenuHandler selector);

    void activate() override;
    void selected() override;
    void unselected() override;

protected:
    GameItemLabel() = default;
};
