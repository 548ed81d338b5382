#pragma once
#include <vector>

#include "home/GameScrollView.h"

// The collections carousel: one city's jigsaw per page of 260 x 284 points, pages side by
// side, opening on the page asked for. It swallows the touches it takes, so the dialog
// beneath does not see a drag; its clipping window follows the dialog's pop-in.
class CollectsScrollView : public GameScrollView {
public:
    static constexpr float kPageWidth = 260;
    static constexpr float kPageHeight = 284;

    static CollectsScrollView* create(const std::vector<eng::Node*>& items, int initIndex);
    bool initWithArray(const std::vector<eng::Node*>& items, ScrollViewType type, int initIndex) override;

protected:
    CollectsScrollView() = default;
};
