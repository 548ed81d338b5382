#pragma once
// A running scene, a stepped clock and a recording listener for the room tests.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "round/Card.h"
#include "round/Player.h"
#include "round/Room.h"
#include "round/RoomStopDelegate.h"
#include "round/RoomUpdateDelegate.h"
#include "round/VCard.h"
#include "round/VPlayer.h"

namespace roomtest {

struct Announcement {
    double time;
    Player* player;
    int curBingoNum;
};

class Listener : public RoomUpdateDelegate, public RoomStopDelegate {
public:
    explicit Listener(Room* room) : room_(room) {}
    void checkForUpdate(Player* player) override {
        announced.push_back({eng::Director::getInstance()->getTotalTime(), player, room_->getCurBingoNum()});
    }
    void noMoreBingoes() override { stops.push_back(eng::Director::getInstance()->getTotalTime()); }

    std::vector<Announcement> announced;
    std::vector<double> stops;

private:
    Room* room_;
};

// Makes `number` the one that completes row 0 of `card`: the number goes to row 0 of its
// column (swapped with its old cell when the card holds it elsewhere) and the other four
// cells of the row are daubed; the room then reads the card again.
inline void primeToComplete(Room* room, VCard* card, int number) {
    const int col = (number - 1) / 15;
    int old = card->findNumber(number);
    if (old >= 0) std::swap(card->board[old / 5][old % 5], card->board[0][col]);
    else card->board[0][col] = number;
    card->indexNumbers();
    for (int c = 0; c < 5; ++c) card->tagflags[0][c] = c == col ? 0 : 1;
    room->seatCards();
}

// A human player with `count` card models.
inline Player* humanWithCards(int count) {
    std::vector<Card*> cards;
    for (int i = 0; i < count; ++i) cards.push_back(Card::create());
    return Player::create(cards, "Me");
}

class RoomFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene_);
    }
    void TearDown() override {
        listener_.reset();
        room_.reset();
        human_.reset();
        scene_.reset();
        eng::Director::getInstance()->reset();
    }

    Room* makeRoom(int totalCards, int humanCards = 1, int totalBingos = 1000) {
        human_ = humanWithCards(humanCards);
        room_ = totalCards > 0 ? Room::createWithCardCount(human_, totalCards) : Room::create(human_);
        room_->setTotalBingoNum(totalBingos);
        scene_->addChild(room_);
        listener_ = std::make_unique<Listener>(room_.get());
        room_->setUpdateDelegate(listener_.get());
        room_->setStopDelegate(listener_.get());
        return room_;
    }

    // The n-th simulated card of the room, counting every player's cards in order.
    VCard* simCard(size_t n) {
        for (auto& p : room_->getPlayers()) {
            if (n < p->getVCards().size()) return p->getVCards()[n];
            n -= p->getVCards().size();
        }
        return nullptr;
    }

    void stepFor(double seconds, float dt = 1.0f / 60) {
        auto* d = eng::Director::getInstance();
        double end = d->getTotalTime() + seconds;
        while (d->getTotalTime() + dt / 2 < end) d->step(dt);
    }

    double now() const { return eng::Director::getInstance()->getTotalTime(); }

    eng::RefPtr<eng::Scene> scene_;
    eng::RefPtr<Player> human_;
    eng::RefPtr<Room> room_;
    std::unique_ptr<Listener> listener_;
};

}  // namespace roomtest
