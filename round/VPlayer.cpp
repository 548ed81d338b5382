/*
 * Builds a simulated player's cards, deals them again in place, and keeps the typed card list in
 * step with the owning one.
 */
#include "round/VPlayer.h"

#include <new>

#include "engine/core/Create.h"
#include "round/PlayerDelegate.h"
#include "round/VCard.h"

VPlayer* VPlayer::create(int count, bool simulated) {
    auto* p = new (std::nothrow) VPlayer();
    return eng::finishCreate(p, p && p->init(count, simulated));
}

bool VPlayer::init(int count, bool simulated) {
    if (count < 1) return false;
    std::vector<eng::Ref*> cards;
    cards.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        VCard* card = VCard::create();
        if (!card) return false;
        cards.push_back(card);
    }
    setCards(cards);
    isSimulated_ = simulated;
    return true;
}

// The card objects stay the same, so pointers to them remain valid, but their numbers change.
void VPlayer::redeal() {
    for (VCard* card : vcards_) card->init();
    name_.clear();
    delegate_ = nullptr;
    isSimulated_ = true;
}

void VPlayer::setCards(const std::vector<eng::Ref*>& cards) {
    Player::setCards(cards);
    vcards_.clear();
    vcards_.reserve(cards_.size());
    // These raw pointers live only as long as cards_ holds the cards, so both lists change
    // together here.
    for (auto& c : cards_)
        if (auto* v = dynamic_cast<VCard*>(c.get())) vcards_.push_back(v);
}

void VPlayer::reportBingo() {
    if (delegate_) delegate_->haveACardBingoed(this, true);
}
