#pragma once
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"

class CardLayer;

// The holder of one or two card views: one in its middle, two side by side. It covers
// 0.8 x 0.85 of the visible area from the bottom-left corner.
class Under2CardsLoader : public eng::Layer {
public:
    static Under2CardsLoader* createWithCards(const std::vector<CardLayer*>& cards);
    virtual bool initWithCards(const std::vector<CardLayer*>& cards);

    virtual const std::vector<eng::RefPtr<CardLayer>>& getCardsArr() const { return cardsArr_; }

protected:
    Under2CardsLoader() = default;

private:
    std::vector<eng::RefPtr<CardLayer>> cardsArr_;
};
