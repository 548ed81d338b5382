#pragma once
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "round/Room.h"
#include "round/RoomUpdateDelegate.h"

class CustomLabel;
class RoundInfoDelegate;
class ShowBingoedLayer;
class WinPatternNode;
namespace eng {
class Action;
class Sprite;
}  // namespace eng

// The round info panel at the top right: bingos left in the room (pulsing, and orange from
// 3 left, when few remain), the room's players and cards, one grid cycling through the
// thirteen winning patterns, and the bingo ranking. It is the room's update listener.
class GameInfoLayer : public eng::Layer, public RoomUpdateDelegate {
public:
    static GameInfoLayer* create(Room* room);
    virtual bool initWithRoom(Room* room);

    // Keeps the round loop (not owned) and passes it on to the ranking.
    virtual void setGameLayer(RoundInfoDelegate* gameLayer);
    // Queues the change of the bingos-left count (and the badge's pulse when few are left)
    // and tells the round loop the new count.
    virtual void updateInfo();
    // From the room after each announced bingo.
    void checkForUpdate(Player* player) override;
    // Writes n on the label; from 3 left the badge turns orange for the rest of the round.
    virtual void changeLeftBingoNum(int n);
    // Plays the queued animations one after another.
    void update(float dt) override;
    void cleanup() override;

    virtual CustomLabel* getLeftBingosLabel() const { return leftBingosLabel_; }
    virtual CustomLabel* getPlayerNumLabel() const { return playerNumLabel_; }
    virtual CustomLabel* getCardsNumLabel() const { return cardsNumLabel_; }
    virtual Room* getMyRoom() const { return myRoom_.get(); }
    virtual void setMyRoom(Room* room) { myRoom_ = room; }
    virtual ShowBingoedLayer* getShowBingoed() const { return showBingoed_; }
    eng::Sprite* getLeftBingosBadge() const { return leftBingosBadge_; }
    WinPatternNode* getPatternNode() const { return patternNode_; }
    // Animations waiting to play, newest first.
    size_t getPendingLabelChanges() const { return labelQueue_.size(); }
    size_t getPendingBadgePulses() const { return badgeQueue_.size(); }

    // Few bingos left: at most max(3, ceil(a fifth of the room's bingos)).
    static bool isLowCount(int left, int total);

    static constexpr int kLabelActionTag = 1001;
    static constexpr int kBadgeActionTag = 10002;
    static constexpr float kLabelRestScale = 0.6f;
    static constexpr const char* kGrayBadge = "GameInfo_LeftBingo_Bg_Gray.png";
    static constexpr const char* kOrangeBadge = "GameInfo_LeftBingo_Bg_Oran.png";

protected:
    GameInfoLayer() = default;

private:
    static void playNext(eng::Node* target, std::vector<eng::RefPtr<eng::Action>>& queue, int tag);

    // Children of the panel, so kept alive by it.
    CustomLabel* leftBingosLabel_ = nullptr;
    CustomLabel* playerNumLabel_ = nullptr;
    CustomLabel* cardsNumLabel_ = nullptr;
    ShowBingoedLayer* showBingoed_ = nullptr;
    eng::Sprite* leftBingosBadge_ = nullptr;
    WinPatternNode* patternNode_ = nullptr;
    eng::RefPtr<Room> myRoom_;
    RoundInfoDelegate* gameLayer_ = nullptr;
    // The label's own scale at its point size; its animations scale relative to it.
    float labelBaseScale_ = 1;
    // Bingos announced to this panel; see checkForUpdate.
    int announced_ = 0;
    std::vector<eng::RefPtr<eng::Action>> labelQueue_;
    std::vector<eng::RefPtr<eng::Action>> badgeQueue_;
};
