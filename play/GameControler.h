#pragma once
#include "data/GameTheme.h"
#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "play/GameLayerDelegate.h"
#include "round/GameRewards.h"
#include "ui/DialogLayerDelegate.h"

namespace eng {
class Scene;
}
class AttentionLayer;
class DialogLayer;
class GameLayer;

// The after-round screens, in the order they come.
enum AfterRoundScreen {
    kNoAfterRoundScreen = 0,  // a round is being bought or played
    kRoundOverScreen,         // GameOverLayer
    kRewardsScreen,           // RewardsLayer
    kCollectsScreen,          // the new collection pieces
    kNewStarScreen,           // the new star's rewards
    kLevelUpScreen,           // LevelUpLayer
};

// The root of the round scene: plays the round music over the city's background and runs
// one round layer after another in the same scene. When a round is over it pays the second
// share of a doubled round, saves the record, and leads the player through the round-over
// notice, the rewards, the new pieces, the new star and the level-up (each only when it
// applies) before the next round's purchase panel. It also confirms a quit during a round.
// Once a round has ended nothing leaves it before the rewards screen has come, so what the
// round earned is always paid and saved.
class GameControler : public eng::Layer, public GameLayerDelegate, public DialogLayerDelegate {
public:
    // A new scene holding the controller for the city.
    static eng::Scene* sceneWithTheme(GameTheme* theme);
    static GameControler* create(GameTheme* theme);
    virtual bool initWithTheme(GameTheme* theme);
    using eng::Layer::init;
    ~GameControler() override;

    virtual const GameRewards& getRewards() const { return Rewards_; }
    virtual void setRewards(const GameRewards& rewards) { Rewards_ = rewards; }
    virtual GameTheme* getCurTheme() const { return CurTheme_.get(); }
    virtual void setCurTheme(GameTheme* theme) { CurTheme_ = theme; }
    virtual GameLayer* getCurGame() const { return CurGame_.get(); }
    virtual void setCurGame(GameLayer* game);

    // GameLayerDelegate
    // Once per round: closes the open dialogs, takes the round's record, pays the second
    // share of a doubled round, saves, and opens the round-over notice.
    void gameOver(GameLayer* layer) override;
    // The home button during a round: asks to confirm the quit.
    void quitWhenPlay(GameLayer* layer) override;
    // The cards are built: they come down 0.2 s later.
    void startGame(GameLayer* layer) override;
    // DialogLayerDelegate: the after-round screens lead on to the next one.
    void dialogLayerClosed(DialogLayer* dialog) override;
    // Only the quit confirmation's "Leave" acts, and only while the round is still played.
    void gameDataChanged(DialogLayer* dialog) override;

    // Drops the round layer, if any, and starts a new one at its purchase panel.
    virtual void showGameLayer();

    // Each opens one after-round screen with this controller as its delegate; false when the
    // screen could not be opened (or is not part of the game yet), and the flow goes on to
    // the next screen in the order.
    bool showRewards();
    bool showCollects();
    bool showNewStarRewards();
    bool showLevelUp();

    // Where the flow stands after a round, and the screen it waits on (none while a round
    // is bought or played).
    AfterRoundScreen getAfterRoundScreen() const { return afterRound_; }
    DialogLayer* getAfterRoundDialog() const { return afterRoundDialog_.get(); }
    // The quit confirmation while it is open.
    AttentionLayer* getQuitDialog() const { return quitDialog_.get(); }
    bool hasNewCollects() const { return newCollects_; }
    bool hasNewLevel() const { return newLevel_; }
    bool hasNewStar() const { return newStar_; }

    static constexpr float kCardsEntranceDelay = 0.2f;

protected:
    GameControler() = default;
    // The screens of the new pieces and of a new star; a screen that cannot be built
    // (nullptr) lets the flow go on to the next one.
    virtual DialogLayer* makeCollectsScreen();
    virtual DialogLayer* makeNewStarScreen();

private:
    void showAciton();
    void afterShowBuyCard();
    // Every dialog on the running scene goes, without telling its delegate.
    void closeOpenDialogs();
    // The extra (rate - 1) share of coins, cash and experience of a doubled round, once per
    // round, from the moment the round has ended (also when the game goes away in the
    // seconds before the round-over notice).
    void payRoundShare(GameLayer* layer);
    bool openAfterRound(DialogLayer* dialog, AfterRoundScreen screen);
    void afterRewards();
    void afterCollects();
    void levelUpOrNextRound();

    GameRewards Rewards_;
    eng::RefPtr<GameTheme> CurTheme_;
    eng::RefPtr<GameLayer> CurGame_;
    bool newCollects_ = false;
    bool newLevel_ = false;
    bool newStar_ = false;
    AfterRoundScreen afterRound_ = kNoAfterRoundScreen;
    bool sharePaid_ = false;
    eng::RefPtr<DialogLayer> afterRoundDialog_;
    eng::RefPtr<AttentionLayer> quitDialog_;
};
