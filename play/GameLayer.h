#pragma once
#include <bitset>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "engine/core/TreePause.h"
#include "home/GameScrollViewDelegate.h"
#include "play/BuyCardLayer.h"
#include "play/GameCardDelegate.h"
#include "play/GenPowerUpDelegate.h"
#include "play/PreviewLayerDelegate.h"
#include "play/RoundInfoDelegate.h"
#include "round/BingoGame.h"
#include "round/RoomStopDelegate.h"
#include "ui/DialogLayerDelegate.h"
#include "ui/DoubleAlertLayerDelegate.h"

namespace eng {
class Menu;
class Node;
class Sprite;
}  // namespace eng
class AppearedNumsLayer;
class CardLayer;
class CustomLabel;
class DoubleAlertLayer;
class GameInfoLayer;
class GameLayerDelegate;
class GameScrollView;
class GameTheme;
class GenPowerUpLayer;
class NewNumsLayer;
class PauseLayer;
class Player;
class PreviewCardNode;
class PreviewCardsLayer;
class RandomNum;
class Room;
class RoundInputLayer;
class ScaleSpriteMenuItem;
class ThemeTitleLayer;
class Under2CardsLoader;
class WinPatternsLayer;

// The round's phase.
enum GameState {
    GameReady = 0,            // the purchase panel is up
    GamePlaying = 1,          // the cards are laid out
    GameAllCardsBingoed = 2,  // every card of the player has its bingo
    GameNoBingosLeft = 3,     // the room allowed no more bingos
};

// One round: the purchase panel, then the bought cards, a call every 6 s after the start
// countdown, and every daub, bingo and power-up routed to the rules, the room, the cards and
// the meter, until all the player's cards have a bingo or the room has none left. The round
// ends once: later ends (the room's, a second bingo's) are ignored, the cards and the meter
// stop taking anything, and the flow is told once, 2 s later.
class GameLayer : public eng::Layer,
                  public GenPowerUpDelegate,
                  public GameCardDelegate,
                  public DialogLayerDelegate,
                  public GameScrollViewDelegate,
                  public PreviewLayerDelegate,
                  public RoomStopDelegate,
                  public BingoGame,
                  public DoubleAlertLayerDelegate,
                  public RoundInfoDelegate,
                  public BuyCardLayerOwner {
public:
    // A round layer for the theme, in GameReady with the purchase panel.
    static GameLayer* createWithTheme(GameTheme* theme);
    virtual bool initWithTheme(GameTheme* theme);
    using eng::Layer::init;
    ~GameLayer() override;
    void onExit() override;

    // A called number: the strip, the room, every card and the board, in that order.
    void gameHadANewNum(int number) override;
    virtual void startGameTimer();
    virtual void stopGameTimer();
    // Ends the round with `state`; acted on only while the round is being played.
    virtual void gameOverWithState(GameState state);
    // The player paid for `count` cards (1 to 4) at bet factor `factor`: starts the round.
    void loadCards(int count, double factor) override;
    virtual GameState getCurGameState() const { return curGameState_; }
    virtual void setCurGameState(GameState s) { curGameState_ = s; }

    virtual eng::Menu* getPublicMenu() const { return publicMenu_; }
    virtual ScaleSpriteMenuItem* getHomeItem() const { return homeItem_; }
    virtual ScaleSpriteMenuItem* getSettingItem() const { return settingItem_; }
    virtual GenPowerUpLayer* getPuGener() const { return puGener_.get(); }
    virtual int getCardIndex() const { return cardIndex_; }
    virtual void setCardIndex(int i) { cardIndex_ = i; }
    virtual BuyCardLayer* getBuyCardLayer() const { return buyCardLayer_.get(); }
    virtual eng::Node* getAddCashBk() const { return addCashBk_.get(); }
    virtual CustomLabel* getCashLabel() const { return cashLabel_; }
    virtual eng::Menu* getAddCashMenu() const { return addCashMenu_; }
    virtual WinPatternsLayer* getWinPatternsLayer() const { return winPatternsLayer_.get(); }
    virtual ThemeTitleLayer* getTitleLayer() const { return titleLayer_.get(); }
    virtual RandomNum* getRandomer() const { return randomer_.get(); }
    virtual NewNumsLayer* getMyNewsLayer() const { return myNewsLayer_.get(); }
    virtual GameScrollView* getCardsLoader() const { return cardsLoader_.get(); }
    virtual Under2CardsLoader* getU2CardsLoader() const { return u2CardsLoader_.get(); }
    virtual AppearedNumsLayer* getAppNumsLayer() const { return appNumsLayer_.get(); }
    virtual PreviewCardsLayer* getPreviewLayer() const { return previewLayer_.get(); }
    virtual GameInfoLayer* getMyInfoLayer() const { return myInfoLayer_.get(); }
    virtual ScaleSpriteMenuItem* getAppAllItem() const { return appAllItem_; }
    virtual ScaleSpriteMenuItem* getAppCloseItem() const { return appCloseItem_; }
    virtual DoubleAlertLayer* getDoubleAlert() const { return doubleAlert_.get(); }
    virtual Room* getMyRoom() const { return myRoom_.get(); }
    virtual Player* getMyPlayer() const { return myPlayer_.get(); }

    // GenPowerUpDelegate
    void usePowerUp(GenPowerUpLayer* meter) override;
    void addDoubleAlertTime(GenPowerUpLayer* meter) override;
    // GameCardDelegate
    void getADaub(int bonus, int exp, GameCellProperties kind) override;
    void getABingo(CardLayer* card, int patterns) override;
    // DialogLayerDelegate
    void dialogLayerClosed(DialogLayer* dialog) override;
    void gameDataChanged(DialogLayer* dialog) override;
    // GameScrollViewDelegate: the player swiped to the other page of cards.
    void indexChanged(GameScrollView* view) override;
    // PreviewLayerDelegate: the preview panel's button asks for the other page.
    void changeTheIndex(PreviewCardsLayer* layer) override;
    // RoomStopDelegate
    void noMoreBingoes() override;
    // DoubleAlertLayerDelegate
    void stopAlertActions() override;
    void startAlertActions() override;
    void onBuyPowerUpLayer() override;
    // GameCardDelegate: the room's TotalBingoNum minus CurBingoNum.
    int getLeftBingos() override;
    // RoundInfoDelegate
    void onLeftBingosChanged(int left) override;
    int getBaseFactor() override;
    GameTheme* getRoundTheme() override { return getMyTheme(); }
    // Rewrites the cash label with the player's total cash.
    void updateUI() override;

    // Holds the round still under the "Paused" screen: the calls, the room's players, the
    // penalties, the meter, the countdown and every animation of the scene stop where they
    // stand, and nothing beneath the screen takes a touch or a key. Only a round in play
    // pauses. Resuming lets everything go on from where it stood.
    void pauseRound();
    void resumeRound();
    bool isRoundPaused() const { return pauseLayer_ != nullptr; }
    PauseLayer* getPauseLayer() const { return pauseLayer_.get(); }
    // The round's keys and controller buttons, and the focus ring.
    RoundInputLayer* getRoundInput() const { return roundInput_.get(); }

    // Applies power-up `index` as the meter's USE does, after it was spent from stock.
    void applyPowerUp(int index);

    // The entrance of the purchase phase (driven by the round flow).
    void beforeShowBuyCard();
    void showBuyCardAction();
    void afterShowBuyCard();
    // The entrance of the cards (driven by the round flow's startGame).
    void beforeShowCards();
    void showCardsAction();

    // Buttons. Home: before the cards are bought it goes home, during the round it asks the
    // flow to confirm the quit, and after the round's end it does nothing.
    void backButton(eng::Ref* sender);
    void settingButton(eng::Ref* sender);
    void addCash(eng::Ref* sender);
    // Opens or closes the board of called numbers in place of the previews and info panel.
    void allButtonClicked(eng::Ref* sender);

    GameLayerDelegate* getDelegate() const { return delegate_; }
    // The round flow; not owned.
    void setDelegate(GameLayerDelegate* d) { delegate_ = d; }
    // The player's card views in order, card 1 first.
    const std::vector<CardLayer*>& getCards() const { return cards_; }
    // How many numbers have been called this round.
    int getCalledCount() const { return calledCount_; }
    bool isNumCalled(int number) const { return number >= 1 && number <= 75 && called_.test(number - 1); }
    bool isBoardOpen() const { return boardOpen_; }
    // Rooms of a fixed size instead of the random 30 to 200 cards (the player's included);
    // 0 keeps the random one. For the simulator, benchmarks and the gallery.
    void setRoomCardCount(int total) { roomCardCount_ = total; }

    // Seconds from the end of the round to telling the flow.
    static constexpr float kGameOverDelay = 2.0f;
    static constexpr int kStartCountdown = 5;

protected:
    GameLayer() = default;

private:
    // The steps of loadCards, in their order.
    void startPlaying(int count);
    void removePurchasePanel();
    bool dealCards(int count, double factor, std::vector<PreviewCardNode*>* previews);
    void addPreviews(const std::vector<PreviewCardNode*>& previews);
    void addCallStrip();
    void holdCards(int count);
    void openRoom();
    void addBoard();

    void loadObjectsInBuyCards();
    void gameTimer(float dt);
    void showBuyCard();
    void afterShowCards();
    void tellGameOver();
    eng::Node* cardHolder() const;
    bool anyCardInWild() const;

    GameState curGameState_ = GameReady;
    eng::Menu* publicMenu_ = nullptr;  // a child
    ScaleSpriteMenuItem* homeItem_ = nullptr;
    ScaleSpriteMenuItem* settingItem_ = nullptr;
    eng::RefPtr<GenPowerUpLayer> puGener_;
    int cardIndex_ = 0;
    eng::RefPtr<BuyCardLayer> buyCardLayer_;
    eng::RefPtr<eng::Node> addCashBk_;
    CustomLabel* cashLabel_ = nullptr;  // in addCashBk_
    eng::Menu* addCashMenu_ = nullptr;  // in addCashBk_
    eng::RefPtr<WinPatternsLayer> winPatternsLayer_;
    eng::RefPtr<ThemeTitleLayer> titleLayer_;
    eng::RefPtr<RandomNum> randomer_;
    eng::RefPtr<NewNumsLayer> myNewsLayer_;
    eng::RefPtr<GameScrollView> cardsLoader_;
    eng::RefPtr<Under2CardsLoader> u2CardsLoader_;
    eng::RefPtr<AppearedNumsLayer> appNumsLayer_;
    eng::RefPtr<PreviewCardsLayer> previewLayer_;
    eng::RefPtr<GameInfoLayer> myInfoLayer_;
    ScaleSpriteMenuItem* appAllItem_ = nullptr;    // in the board's menu
    ScaleSpriteMenuItem* appCloseItem_ = nullptr;  // in the board's menu
    eng::RefPtr<DoubleAlertLayer> doubleAlert_;
    eng::RefPtr<Room> myRoom_;
    eng::RefPtr<Player> myPlayer_;

    std::vector<CardLayer*> cards_;  // held by myPlayer_ and the card holder
    std::bitset<75> called_;
    int calledCount_ = 0;
    bool boardOpen_ = false;
    bool overToldFlow_ = false;
    int roomCardCount_ = 0;
    eng::Size designSize_;
    GameLayerDelegate* delegate_ = nullptr;
    eng::RefPtr<RoundInputLayer> roundInput_;
    eng::RefPtr<PauseLayer> pauseLayer_;
    eng::TreePause roundPause_;
};
