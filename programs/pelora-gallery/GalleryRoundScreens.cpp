// What the round shows besides the cards: the countdown, the called numbers, the info panel
// with its ranking, the previews, the win patterns, the city's title and the round-over
// notice, each where the round places it.
#include <string>
#include <vector>

#include "data/GameTheme.h"
#include "engine/core/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "play/AppearedNumsLayer.h"
#include "play/GameInfoLayer.h"
#include "play/GameOverLayer.h"
#include "play/NewNumsLayer.h"
#include "play/PreviewCardNode.h"
#include "play/PreviewCardsLayer.h"
#include "play/RoundInfoDelegate.h"
#include "play/ThemeTitleLayer.h"
#include "play/WaitingLayer.h"
#include "play/WinPatternsLayer.h"
#include "programs/pelora-gallery/Gallery.h"
#include "round/Card.h"
#include "round/Player.h"
#include "round/Room.h"

namespace {

eng::Size visible() { return eng::Director::getInstance()->getVisibleSize(); }

// The round loop as the info panel sees it, in the first city at bet factor 2.
class GalleryRound : public RoundInfoDelegate {
public:
    void onLeftBingosChanged(int) override {}
    int getBaseFactor() override { return 2; }
    GameTheme* getRoundTheme() override {
        if (!theme_) theme_ = GameTheme::create(1, eng::Value(), nullptr);
        return theme_.get();
    }

private:
    eng::RefPtr<GameTheme> theme_;
};
GalleryRound galleryRound;

const int kCalls[] = {7, 22, 38, 49, 64, 12, 31, 58};

// The strip at its place, after `count` calls that came faster than its slide (they end
// where 6-second calls would).
NewNumsLayer* addStrip(eng::Scene* scene, int count) {
    NewNumsLayer* strip = NewNumsLayer::create();
    strip->setPosition(visible().width / 2 - 105, visible().height - 26);
    scene->addChild(strip, 3);
    for (int i = 0; i < count; ++i) strip->getANewNode(kCalls[i]);
    return strip;
}

// The board's toggle buttons are the round loop's; a picture stands in at their place so
// the shot shows what sits next to the strip.
void addBoardButton(eng::Scene* scene, const char* picture) {
    if (eng::Sprite* b = eng::Sprite::createWithName(picture)) {
        b->setPosition(visible().width / 2 + 115, visible().height - 25);
        scene->addChild(b, 3);
    }
}

// A room of 80 cards allowing 20 bingos, with `bingos` of them announced.
GameInfoLayer* addInfoPanel(eng::Scene* scene, int bingos, int totalBingos = 20) {
    eng::RefPtr<Player> me = Player::create(std::vector<Card*>{Card::create()}, "You");
    Room* room = Room::createWithCardCount(me, 80);
    room->setTotalBingoNum(totalBingos);
    scene->addChild(room);
    GameInfoLayer* info = GameInfoLayer::create(room);
    info->setGameLayer(&galleryRound);
    room->setUpdateDelegate(info);
    scene->addChild(info, 1);
    const auto& players = room->getPlayers();
    for (int i = 0; i < bingos && !players.empty(); ++i) {
        room->setCurBingoNum(i + 1);
        info->checkForUpdate(i == 1 ? me.get() : players[static_cast<size_t>(i * 3) % players.size()].get());
    }
    return info;
}

PreviewCardsLayer* addPreviews(eng::Scene* scene, int cards, int page) {
    std::vector<PreviewCardNode*> nodes;
    for (int i = 0; i < cards; ++i) {
        PreviewCardNode* node = PreviewCardNode::create();
        for (int d = 0; d < 4 + 3 * i; ++d) node->cardChanged((d * 3 + i) % 5, (d * 2 + i) % 5, true);
        nodes.push_back(node);
    }
    // The daub alert points out two cells of card 3; card 4 has its bingo.
    if (cards > 2) {
        nodes[2]->cardAlert(0, 4, true);
        nodes[2]->cardAlert(4, 1, true);
    }
    if (cards > 3) nodes[3]->goodBingo();
    PreviewCardsLayer* layer = PreviewCardsLayer::create(nodes, page);
    scene->addChild(layer, 5);
    return layer;
}

void roundScreens(Gallery& g) {
    g.shoot(
        "round_countdown", [](eng::Scene*) { WaitingLayer::create(5)->showTheDialog(); }, 2.5);

    g.shoot(
        "round_call_strip_first_ball",
        [](eng::Scene* scene) {
            addStrip(scene, 1);
            addBoardButton(scene, "AppearedNum_AllButton.png");
        },
        1.0);

    g.shoot(
        "round_call_strip_and_board_open",
        [](eng::Scene* scene) {
            addStrip(scene, 8);
            addBoardButton(scene, "AppearedNum_CloseButton.png");
            AppearedNumsLayer* board = AppearedNumsLayer::create();
            board->setPosition(visible().width - 80, visible().height - 150);
            scene->addChild(board, 1);
            for (int n : kCalls) board->getANewNum(n);
            addPreviews(scene, 4, 1)->setVisible(false);
        },
        1.0);

    g.shoot(
        "round_info_ranking_rewards", [](eng::Scene* scene) { addInfoPanel(scene, 6); }, 2.8);
    g.shoot(
        "round_info_ranking_names", [](eng::Scene* scene) { addInfoPanel(scene, 6); }, 3.2);
    g.shoot(
        "round_info_few_bingos_left", [](eng::Scene* scene) { addInfoPanel(scene, 17); }, 9.5);

    g.shoot(
        "round_previews_page_2", [](eng::Scene* scene) { addPreviews(scene, 4, 1); }, 0.3);
    g.shoot(
        "round_previews_three_cards_page_2", [](eng::Scene* scene) { addPreviews(scene, 3, 1); }, 0.3);

    // The miniatures are tiny; four times larger their dots can be checked against the
    // cells: a fresh one, one with daubs and blinking alerts, one with its bingo mask.
    g.shoot(
        "round_preview_cards_close_up",
        [](eng::Scene* scene) {
            PreviewCardNode* fresh = PreviewCardNode::create();
            PreviewCardNode* daubed = PreviewCardNode::create();
            PreviewCardNode* won = PreviewCardNode::create();
            for (int c = 0; c < 5; ++c) daubed->cardChanged(c, c, true);
            daubed->cardChanged(0, 4, true);
            daubed->cardAlert(4, 0, true);
            daubed->cardAlert(1, 3, true);
            for (int c = 0; c < 5; ++c) won->cardChanged(3, c, true);
            won->goodBingo();
            float x = 142;
            for (PreviewCardNode* n : {fresh, daubed, won}) {
                n->setScale(4);
                n->setPosition(x, 160);
                scene->addChild(n);
                x += 142;
            }
        },
        0.2);

    g.shoot(
        "round_mid_game_pieces",
        [](eng::Scene* scene) {
            addStrip(scene, 8);
            addBoardButton(scene, "AppearedNum_AllButton.png");
            addInfoPanel(scene, 6);
            addPreviews(scene, 4, 0);
        },
        1.0);

    g.shoot(
        "round_purchase_title_and_patterns",
        [](eng::Scene* scene) {
            scene->addChild(WinPatternsLayer::create());
            ThemeTitleLayer* title = ThemeTitleLayer::create("SWITZERLAND");
            eng::Size design = eng::Director::getInstance()->getDesignResolutionSize();
            title->setPosition(design.width * ThemeTitleLayer::kPlaceX, design.height * ThemeTitleLayer::kPlaceY);
            scene->addChild(title);
            title->show();
        },
        1.5);

    g.shoot("round_over_no_bingo", [](eng::Scene*) { GameOverLayer::create(false, 0)->showTheDialog(); });
    g.shoot("round_over_two_bingos", [](eng::Scene*) { GameOverLayer::create(false, 2)->showTheDialog(); });
    g.shoot("round_over_all_bingoed", [](eng::Scene*) { GameOverLayer::create(true, 4)->showTheDialog(); });
}

}  // namespace

PELORA_GALLERY_SECTION("play", roundScreens);
