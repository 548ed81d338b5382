#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

class PlayerDelegate;

// Someone in the room: the human player (whose cards are the round's card views) or a
// simulated one (whose cards are VCards). The room is the delegate; it is not owned.
class Player : public eng::Ref {
public:
    // A player holding `cards` in order: card views (PlayerCardView) or card models (Card).
    // Builds the corner-number array, four per card; anything else adds no corners.
    static Player* create(const std::vector<eng::Ref*>& cards, const std::string& name);
    template <class T>
    static Player* create(const std::vector<T*>& cards, const std::string& name) {
        return create(std::vector<eng::Ref*>(cards.begin(), cards.end()), name);
    }
    bool init(const std::vector<eng::Ref*>& cards, const std::string& name);

    virtual const std::vector<eng::RefPtr<eng::Ref>>& getCards() const { return cards_; }
    virtual void setCards(const std::vector<eng::Ref*>& cards);
    virtual const std::string& getName() const { return name_; }
    virtual void setName(const std::string& name) { name_ = name; }
    // Top-left, top-right, bottom-left, bottom-right of every card, in card order; empty for
    // a simulated player.
    virtual const std::vector<int>& getPlayerCornerNums() const { return playerCornerNums_; }
    virtual PlayerDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(PlayerDelegate* d) { delegate_ = d; }

protected:
    Player() = default;

    std::vector<eng::RefPtr<eng::Ref>> cards_;
    std::string name_;
    std::vector<int> playerCornerNums_;
    PlayerDelegate* delegate_ = nullptr;
};
