#pragma once

class Card;

// A card view the human player holds, as the room and the caller see it: through its card
// model. The round's card views implement it next to their other interfaces.
class PlayerCardView {
public:
    virtual ~PlayerCardView() = default;
    virtual Card* getCurCard() = 0;
};
