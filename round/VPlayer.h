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

    void setCards(const std::vector<eng::Ref*>& cards) override;
    const std::vector<VCard*>& getVCards() const { return vcards_; }

    bool getIsSimulated() const { return isSimulated_; }
    void setIsSimulated(bool s) { isSimulated_ = s; }
    const std::vector<std::string>& getNameArr() const { return nameArr_; }
    void setNameArr(const std::vector<std::string>& names) { nameArr_ = names; }

    // Tells the delegate that one of the player's cards has a bingo.
    void reportBingo();

private:
    VPlayer() = default;

    // The cards held in cards_, typed, so that a call walks them without casts.
    std::vector<VCard*> vcards_;
    bool isSimulated_ = true;
    std::vector<std::string> nameArr_;
};
