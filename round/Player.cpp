/*
 * Builds a player from a list of card models and card views, holding a reference to each non-null
 * entry. The corner numbers are collected in init alone, from the models directly or through the
 * views; setCards does not touch them.
 */
#include "round/Player.h"

#include <new>

#include "engine/core/Create.h"
#include "round/Card.h"
#include "round/PlayerCardView.h"

Player* Player::create(const std::vector<eng::Ref*>& cards, const std::string& name) {
    auto* p = new (std::nothrow) Player();
    return eng::finishCreate(p, p && p->init(cards, name));
}

bool Player::init(const std::vector<eng::Ref*>& cards, const std::string& name) {
    setCards(cards);
    name_ = name;
    playerCornerNums_.clear();
    playerCornerNums_.reserve(cards.size() * 4);
    for (eng::Ref* r : cards) {
        const Card* card = dynamic_cast<Card*>(r);
        if (!card) {
            // PlayerCardView does not derive from eng::Ref, so this cross-cast succeeds only for
            // an object that is both.
            if (auto* view = dynamic_cast<PlayerCardView*>(r)) card = view->getCurCard();
        }
        if (!card) continue;
        for (int n : card->getCornerNums()) playerCornerNums_.push_back(n);
    }
    return true;
}

void Player::setCards(const std::vector<eng::Ref*>& cards) {
    std::vector<eng::RefPtr<eng::Ref>> kept;
    kept.reserve(cards.size());
    for (eng::Ref* r : cards)
        if (r) kept.emplace_back(r);
    cards_ = std::move(kept);
}
