#pragma once
#include <string>
#include <vector>

#include "round/Player.h"
#include "round/VCard.h"

// A simulated player of the room with 1 to 4 cards of its own.
class VPlayer : public Player {
public:
    // A player with `count` freshly dealt cards; none when count is below 1.
    static VPlayer* create(int count, bool simulated);
    bool init(int count, bool simulated);

    // Deals every card afresh for a new room, as a new player with as many cards would be.
    void redeal();

    // Passes a called number to every card still playing; each card that completes a
    // pattern is reported to the delegate, once per card. Inline: the room calls it for
    // every player at every call.
    void playerGetANewNum(int number) {
        for (VCard* card : vcards_) {
            if (card->getCurState() != VCardPlaying) continue;
            // A card that does not hold the number cannot have changed.
            if (!card->cardHaveANewNum(number)) continue;
            if (card->cardBingoAfterDaub()) reportBingo();
        }
    }

    void setCards(const std::vector<eng::Ref*>& cards) override;
    const std::vector<VCard*>& getVCards() const { return vcards_; }

    bool getIsSimulated() const { return isSimulated_; }
    void setIsSimulated(bool s) { isSimulated_ = s; }
    const std::vector<std::string>& getNameArr() const { return nameArr_; }
    void setNameArr(const std::vector<std::string>& names) { nameArr_ = names; }

private:
    VPlayer() = default;
    void reportBingo();

    // The cards held in cards_, typed, so that a call walks them without casts.
    std::vector<VCard*> vcards_;
    bool isSimulated_ = true;
    std::vector<std::string> nameArr_;
};
