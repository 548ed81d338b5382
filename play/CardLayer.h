#pragma once
#include <array>
#include <bitset>
#include <vector>

#include "data/GameTheme.h"
#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "play/CellDelegate.h"
#include "round/Card.h"
#include "round/GameRewards.h"
#include "round/PlayerCardView.h"
#include "ui/ClickDelegate.h"

namespace eng {
class Sprite;
}  // namespace eng
class Click;
class GameCardDelegate;
class GameCell;
class MenuEx;
class PreviewCardNode;
class ScaleSpriteMenuItem;

// A card view's state: playing, locked by a bad-bingo penalty, or done with its bingo.
enum CardState {
    CardPlaying = 0,
    CardPenalty = 1,
    CardBingoed = 2,
};

// The view and controller of one of the player's cards: its 25 cells, what a daub pays, the
// card's reward tally, good and bad bingo claims with the penalty clock, the power-ups that
// land on it and the daub-alert hints. The round loop is its GameCardDelegate. Positioned
// by its centre.
class CardLayer : public eng::Layer, public CellDelegate, public ClickDelegate, public PlayerCardView {
public:
    // Card number `index` (1 to 4) with the small bingo button inside the card.
    static CardLayer* create(Card* card, int index, GameTheme* theme);
    // The only card of a round: index 1 and the big bingo button at the screen's corner.
    static CardLayer* createTheOnlyCard(Card* card, GameTheme* theme);
    virtual bool init(Card* card, int index, GameTheme* theme);
    using eng::Layer::init;

    // A called number (from the round loop): hints and the instant-win daub.
    void cardTimer(int number);
    // A bingo claim: from the instant-win cell that triggered it, or none for the button.
    void bingoButton(GameCell* cell);
    void onTouchBingoButton(eng::Ref* sender);
    // Records what the card's bingo at finishing position `order` pays.
    void setRewordsWithBingoOrder(int order);
    // Applies a used power-up (1 to 9) to this card while it is playing.
    void getANewPowerUp(int index);
    void onLeftBingosChanged(int left);
    void startAlertActions();
    void stopAlertActions();
    void showBingoButton();
    void hiddenBingoButton();
    // Every cell's number button and the bingo button.
    void setCardEnabled(bool enabled);
    // Creates the bingo button, or only moves it when it exists: the single one at the
    // visible area's bottom right (place the view first), else the small one in the card.
    void loadBingoButton(bool single);
    // `count` more collection markers on the card model.
    void setupPowerUp(int count);
    // The round is over: the card takes no daubs, claims or power-ups any more, and a
    // running penalty no longer gives it back.
    void endRound();
    bool isRoundOver() const { return roundOver_; }

    // CellDelegate
    int getAValue(int row, int col, BoardType board) override;
    void setAValue(int row, int col, int value, BoardType board) override;
    bool isNumAppeared(int number) override;
    void oneCellDaubed(int bonus, int exp, GameCell* cell) override;
    void oneCellBeTouched(const eng::Vec2& pos, GameCellProperties kind) override;
    bool isInPowerUpCustomDaub() override { return inWild_; }
    Card* getCurCard() override { return curCard_.get(); }
    void setDaubAlert(int row, int col, bool on) override;

    // ClickDelegate: the penalty clock.
    void clickUpdate(Click* click) override;
    void updateHourBonusState(Click* click) override;

    virtual void setCurCard(Card* c) { curCard_ = c; }
    virtual const std::vector<GameCell*>& getCellsArr() const { return cellsArr_; }
    // The round's called numbers in call order, shared by every card view; not owned.
    virtual const std::vector<int>* getAppearedNums() const { return appearedNums_; }
    virtual void setAppearedNums(const std::vector<int>* nums) { appearedNums_ = nums; }
    virtual int getCardIndex() const { return cardIndex_; }
    virtual void setCardIndex(int i) { cardIndex_ = i; }
    virtual GameTheme* getTheme() const { return theme_.get(); }
    virtual void setTheme(GameTheme* t) { theme_ = t; }
    // Top-left, top-right, bottom-left, bottom-right.
    virtual const std::array<int, 4>& getCornerNums() const { return cornerNums_; }
    virtual int getDaubs() const { return daubs_; }
    virtual void setDaubs(int d) { daubs_ = d; }
    virtual int getGoodBingoOrder() const { return goodBingoOrder_; }
    virtual void setGoodBingoOrder(int o) { goodBingoOrder_ = o; }
    // The card's miniature in the preview panel (three or four cards), kept up to date.
    virtual PreviewCardNode* getMyPreviewCard() const { return myPreviewCard_.get(); }
    virtual void setMyPreviewCard(PreviewCardNode* p);
    virtual eng::Sprite* getBadBingoSprite() const { return badBingoSprite_; }
    virtual Click* getBadBingoClick() const { return badBingoClick_.get(); }
    virtual const eng::Size& getBkContentSize() const { return bkContentSize_; }
    virtual CardState getCurState() const { return curState_; }

    GameCardDelegate* getDelegate() const { return delegate_; }
    // The round loop; not owned.
    void setDelegate(GameCardDelegate* d) { delegate_ = d; }
    const GameRewards& getCardRewards() const { return cardRewards_; }
    int getBingoKind() const { return bingoKind_; }
    int getBadBingoCount() const { return badBingoCount_; }
    bool isDaubAlertOn() const { return alertOn_; }
    bool isBingoButtonPulsing() const { return pulsing_; }
    ScaleSpriteMenuItem* getBingoItem() const { return bingoItem_; }
    GameCell* cellAt(int row, int col) const;
    // Whether the card holds `number`.
    bool hasNumber(int number) const { return number >= 1 && number <= 75 && numbers_.test(number); }
    // Seconds of the penalty after bad bingo number `count` (1 based).
    static int penaltySeconds(int count);
    // Reads the effects the cards show (daubs, markers, the bad bingo's snow) and their
    // pictures, so that the first daub of a round does not read files.
    static void preloadEffects();

    static constexpr int kBingoButtonTag = 100;
    static constexpr int kBingoPulseTag = 10001;
    static constexpr int kSnowTagFirst = 601;
    static constexpr int kCenterSpriteZ = 1000;
    static constexpr int kPenaltyClockZ = 1001;
    static constexpr int kSnowZ = 1002;
    static constexpr float kCellStep = 38;

    ~CardLayer() override;

protected:
    CardLayer();

private:
    struct CellLists;
    void fillCellLists(CellLists& lists) const;
    void runBingoMenuAction();
    void stopBingoMenuAction();
    void makePUParticle(GameCell* cell, GameCellProperties kind);
    void showRoundOverNotice();
    void addChlick();
    void endPenalty();
    eng::Vec2 cellPosition(int row, int col) const;

    eng::RefPtr<Card> curCard_;
    std::vector<GameCell*> cellsArr_;  // children
    const std::vector<int>* appearedNums_ = nullptr;
    int cardIndex_ = 1;
    eng::RefPtr<GameTheme> theme_;
    std::array<int, 4> cornerNums_{};
    int daubs_ = 0;
    int goodBingoOrder_ = 0;
    eng::RefPtr<PreviewCardNode> myPreviewCard_;
    eng::Sprite* badBingoSprite_ = nullptr;  // a child while the penalty runs
    eng::RefPtr<Click> badBingoClick_;
    eng::Size bkContentSize_;
    CardState curState_ = CardPlaying;

    std::bitset<76> numbers_;
    GameRewards cardRewards_;
    int bingoKind_ = 0;
    int badBingoCount_ = 0;
    bool inWild_ = false;
    bool alertOn_ = false;
    bool pulsing_ = false;
    bool roundOver_ = false;
    bool freeDaubing_ = false;
    GameCell* heldInstantWin_ = nullptr;        // a cell of this card
    MenuEx* bingoMenu_ = nullptr;               // a child
    ScaleSpriteMenuItem* bingoItem_ = nullptr;  // in bingoMenu_
    GameCardDelegate* delegate_ = nullptr;
};
