#pragma once
#include <vector>

#include "data/GameTheme.h"
#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"

namespace eng {
class Menu;
class MenuItem;
class Node;
class Sprite;
class Ref;
}  // namespace eng
class CustomLabel;

// What the purchase panel needs of the round it opens; the round layer implements it.
class BuyCardLayerOwner {
public:
    virtual ~BuyCardLayerOwner() = default;
    // The player has paid for `count` cards (1 to 4) at bet factor `factor`: start the round.
    virtual void loadCards(int count, double factor) = 0;
    // The cash balance changed: rewrite what shows it.
    virtual void updateUI() = 0;
};

// The panel every round begins with: a bet factor from 1 to 5 and four buttons buying one to
// four cards, paid in cash. Factors above the one the player's level unlocks in this city can
// be looked at but not bought; the panel says which level opens them. Everything is a child
// of the background, so positions are in its space.
class BuyCardLayer : public eng::Layer {
public:
    // The panel for a round in `theme`; `game` is not retained (the round layer holds the
    // panel, so it outlives it).
    static BuyCardLayer* create(BuyCardLayerOwner* game, GameTheme* theme);
    virtual bool initWithGameLayer(BuyCardLayerOwner* game, GameTheme* theme);

    virtual BuyCardLayerOwner* getCurGame() const { return CurGame_; }
    virtual void setCurGame(BuyCardLayerOwner* game) { CurGame_ = game; }
    virtual const std::vector<eng::Node*>& getCardsArr() const { return CardsArr_; }
    virtual void setCardsArr(const std::vector<eng::Node*>& cards) { CardsArr_ = cards; }
    virtual eng::Sprite* getBackSprite() const { return BackSprite_; }
    virtual void setBackSprite(eng::Sprite* sprite) { BackSprite_ = sprite; }
    virtual const std::vector<CustomLabel*>& getPriceLabArr() const { return PriceLabArr_; }
    virtual void setPriceLabArr(const std::vector<CustomLabel*>& labels) { PriceLabArr_ = labels; }
    // Shows the locks over the gauge segments above the chosen factor.
    virtual void onMaxBaseFactorChanged();

    // The entrance: the background pops in, then the four cards one after another.
    void show();
    // Any of the eight buy buttons: buys (tag modulo 10) cards.
    void onTouchBuyCardMenuItem(eng::Ref* item);
    // Pays for `count` cards at the chosen factor and starts the round; with too little cash
    // the panel stays and the player is told. False when nothing was bought.
    bool buyCardByNum(int count);
    // Plus goes up to 5 (beyond the unlocked maximum, to show what a level opens); minus
    // down to 1.
    void addBaseFactorValue();
    void reduceBaseFactorValue();
    // Cash for `count` cards at the chosen factor.
    int getCardsPrice(int count) const;
    // Rewrites prices, locks, gauge, title and tip for the chosen factor.
    void baseFactorValueChanged();

    int getBaseFactor() const { return baseFactor_; }
    int getMaxBaseFactor() const { return maxBaseFactor_; }
    int getCardPriceBase() const { return cardPriceBase_; }
    // The card button buying `count` cards (1 to 4), and the factor's plus and minus: what
    // the keys press.
    eng::MenuItem* getCardButton(int count) const;
    eng::MenuItem* getAddItem() const { return addItem_; }
    eng::MenuItem* getReduceItem() const { return reduceItem_; }
    // The tip and its label ("Unlocks at level %d"), shown only for a locked factor.
    eng::Sprite* getTipSprite() const { return tipSprite_; }
    CustomLabel* getTipLabel() const { return tipLabel_; }

    // The highest factor a player of `level` may bet in city `themeIndex`.
    static int maxFactorFor(int themeIndex, int level);
    // The level that unlocks `factor` in city `themeIndex`.
    static int levelNeededFor(int themeIndex, int factor);

    static constexpr int kMaxFactor = 5;
    // The card buttons are tagged 101..104, the cash buttons 111..114, the card's lock 10,
    // the gauge segments 201..205 and their locks 301..305.
    static constexpr int kCardButtonTag = 100;
    static constexpr int kCashButtonTag = 110;
    static constexpr int kCardLockTag = 10;
    static constexpr int kGaugeTag = 200;
    static constexpr int kGaugeLockTag = 300;

protected:
    BuyCardLayer() = default;

private:
    // Too little cash: the shop opens on its cash page, reporting to the round layer; the
    // panel stays.
    void openCashShop(int price);

    BuyCardLayerOwner* CurGame_ = nullptr;
    std::vector<eng::Node*> CardsArr_;  // children of the background
    eng::Sprite* BackSprite_ = nullptr;
    std::vector<CustomLabel*> PriceLabArr_;
    std::vector<eng::Node*> cashButtons_;      // the cash buttons' items
    std::vector<eng::Menu*> cardMenus_;        // one menu per card choice
    std::vector<eng::MenuItem*> cardButtons_;  // the card buttons' items
    eng::MenuItem* addItem_ = nullptr;
    eng::MenuItem* reduceItem_ = nullptr;
    eng::RefPtr<GameTheme> theme_;
    int cardPriceBase_ = 0;
    int baseFactor_ = 1;
    int maxBaseFactor_ = 1;
    eng::Sprite* tipSprite_ = nullptr;
    CustomLabel* tipLabel_ = nullptr;
    eng::Sprite* factorTitle_ = nullptr;
    bool bought_ = false;
};
