/*
 * Sizes a layer from the visible area, places one or two given cards in it and keeps them both as
 * children and in its own list.
 */
#include "play/Under2CardsLoader.h"

#include "engine/core/Director.h"
#include "play/CardLayer.h"

Under2CardsLoader* Under2CardsLoader::createWithCards(const std::vector<CardLayer*>& cards) {
    auto* h = new (std::nothrow) Under2CardsLoader();
    return eng::finishCreate(h, h && h->initWithCards(cards));
}

bool Under2CardsLoader::initWithCards(const std::vector<CardLayer*>& cards) {
    // An empty list or more than two cards makes creation fail before any card is touched.
    if (!eng::Layer::init() || cards.empty() || cards.size() > 2) return false;
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    const eng::Size size(0.8f * visible.width, 0.85f * visible.height);
    setContentSize(size);
    setPosition(0, 0);
    if (cards.size() == 1) {
        cards[0]->setPosition(size.width / 2, size.height / 2);
    } else {
        // The quarter points are the middles of the two halves: in a holder 800 wide the cards
        // stand at 200 and 600.
        cards[0]->setPosition(size.width / 4, size.height / 2);
        cards[1]->setPosition(3 * size.width / 4, size.height / 2);
    }
    for (CardLayer* card : cards) {
        addChild(card);
        cardsArr_.emplace_back(card);
    }
    return true;
}
