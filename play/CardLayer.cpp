/*
 * Runs one bingo card during a round: it lays out the 25 cells, tallies what daubs earn, judges
 * bingo claims and applies power-ups. The card's data object holds numbers, daub flags and
 * markers, while this layer keeps the play state. Daubs come back through oneCellDaubed, which
 * reports them to the delegate and either starts the button's pulse or claims an instant win. A
 * claim ends in the bingoed state or in a timed penalty that returns to playing, and claims and
 * power-ups are accepted only while playing. The end of the round overrides all of this, so a
 * penalty that runs out later does not bring the controls back.
 */
#include "play/CardLayer.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "data/GameTheme.h"
#include "data/PowerUpConfig.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/text/LabelAtlas.h"
#include "play/GameCardDelegate.h"
#include "play/GameCell.h"
#include "play/PreviewCardNode.h"
#include "round/BingoGame.h"
#include "round/BingoUtility.h"
#include "ui/Click.h"
#include "ui/CustomLabel.h"
#include "ui/MenuEx.h"
#include "ui/ScaleSpriteMenuItem.h"
#include "ui/UiServices.h"

namespace {
constexpr float kWidth = 200;
constexpr float kHeight = 260;
// Above the cells, the bingo button and the effects, so the notice is not covered by them.
constexpr int kRoundOverZ = 1003;
constexpr int kEffectZ = 10;
constexpr int kCellsZ = 1;
constexpr int kBingoMenuZ = 5;
// The wild daub's effect: larger than a plain daub, and white.
constexpr float kWildEffectScale = 1.8f;
}  // namespace

// The undaubed cells other than the centre, split by whether they carry a marker.
struct CardLayer::CellLists {
    // Twenty-four places are enough because the centre is never listed. Only the first freeCount
    // or markedCount entries are filled; the rest are null.
    std::array<GameCell*, 24> free{};
    std::array<GameCell*, 24> marked{};
    int freeCount = 0;
    int markedCount = 0;
};

CardLayer::CardLayer() = default;
CardLayer::~CardLayer() = default;

// The button is added after init because its place depends on the content size set there.
CardLayer* CardLayer::create(Card* card, int index, GameTheme* theme) {
    auto* v = new (std::nothrow) CardLayer();
    if (!eng::finishCreate(v, v && v->init(card, index, theme))) return nullptr;
    v->loadBingoButton(false);
    return v;
}

// A lone card is numbered 1 and gets the button placed by the screen rather than by the card.
CardLayer* CardLayer::createTheOnlyCard(Card* card, GameTheme* theme) {
    auto* v = new (std::nothrow) CardLayer();
    if (!eng::finishCreate(v, v && v->init(card, 1, theme))) return nullptr;
    v->loadBingoButton(true);
    return v;
}

bool CardLayer::init(Card* card, int index, GameTheme* theme) {
    if (!eng::Layer::init() || !card) return false;
    setContentSize({kWidth, kHeight});
    // With the anchor respected and set to the middle, the card is placed and scaled about its
    // centre.
    ignoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    theme_ = theme;
    curCard_ = card;
    cardIndex_ = index;
    curState_ = CardPlaying;
    daubs_ = 0;
    bingoKind_ = 0;

    numbers_.reset();
    // Only values from 1 to 75 are recorded; whatever else the board holds, in the centre for
    // instance, is left out.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (int n = card->getBoard(r, c); n >= 1 && n <= 75) numbers_.set(static_cast<size_t>(n));
    BingoUtility::cardSetUpPU(card, 2);

    if (eng::Sprite* bk = eng::Sprite::createWithName("CardLayer_BingoBk.png")) {
        bk->setPosition(kWidth / 2, kHeight / 2);
        addChild(bk, 0);
        bkContentSize_ = bk->getContentSize();
        // Odd cards carry their word and number near the left edge, even ones near the right.
        const float x = (index % 2 == 1 ? 0.077f : 0.917f) * bkContentSize_.width;
        if (eng::Sprite* word = eng::Sprite::createWithName("CardLayer_CardWord.png")) {
            word->setPosition(x, 0.091f * bkContentSize_.height);
            bk->addChild(word);
        }
        char name[40];
        std::snprintf(name, sizeof name, "CardLayer_CardNum_%d.png", index);
        if (eng::Sprite* num = eng::Sprite::createWithName(name)) {
            num->setPosition(x, 0.045f * bkContentSize_.height);
            bk->addChild(num);
        }
    }

    cellsArr_.reserve(25);
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            // The grid position keeps the row in x and the column in y. oneCellBeTouched and
            // getANewPowerUp read it back in that order, so swapping them would mirror the card.
            GameCell* cell = GameCell::create({static_cast<float>(r), static_cast<float>(c)}, this, theme);
            if (!cell) return false;
            cell->setPosition(cellPosition(r, c));
            addChild(cell, kCellsZ);
            // Cells are stored row by row, so a cell's index is row * 5 + column. cellAt and
            // fillCellLists rely on this order.
            cellsArr_.push_back(cell);
        }
    }
    cornerNums_ = card->getCornerNums();
    return true;
}

// Gives a cell's place in the card's own space. On the 200 by 260 card the top left cell is at
// (24, 202); columns add to x and rows subtract from y, since y grows upwards.
eng::Vec2 CardLayer::cellPosition(int row, int col) const {
    const eng::Vec2 origin(getContentSize().width / 2 - 76, getContentSize().height / 2 + 72);
    return origin + eng::Vec2(kCellStep * static_cast<float>(col), -kCellStep * static_cast<float>(row));
}

// Row 2, column 3 is index 13. Null for a place off the grid, and also while the 25 cells are not
// all there.
GameCell* CardLayer::cellAt(int row, int col) const {
    if (row < 0 || row > 4 || col < 0 || col > 4 || cellsArr_.size() != 25) return nullptr;
    return cellsArr_[static_cast<size_t>(row * 5 + col)];
}

// Lengthens with each bad claim: 3 seconds, then 5, then 7 for the third and later ones.
int CardLayer::penaltySeconds(int count) { return count <= 1 ? 3 : count == 2 ? 5 : 7; }

// --- the bingo button ---

void CardLayer::loadBingoButton(bool single) {
    // For a single card the button goes 80 left of the screen's right edge and 40 above its
    // bottom. It is a child of the card, so that point is converted into the card's space, using
    // the card's placement at the time of the call.
    eng::Vec2 where;
    if (single) {
        eng::Director* d = eng::Director::getInstance();
        const eng::Size visible = d->getVisibleSize();
        const eng::Vec2 corner = d->getVisibleOrigin() + eng::Vec2(visible.width - 80, 40);
        where = convertToNodeSpace(corner);
    } else {
        where = {getContentSize().width / 2, 15};
    }
    // A repeated call only moves the existing button, which lets its place be worked out again
    // after the card has moved.
    if (bingoItem_) {
        bingoItem_->setPosition(where);
        return;
    }
    const char* image = single ? "CardLayer_SingleButton.png" : "CardLayer_BingoButton.png";
    bingoItem_ = ScaleSpriteMenuItem::create(eng::Sprite::createWithName(image), eng::Sprite::createWithName(image),
                                             nullptr, this, menu_selector(CardLayer::onTouchBingoButton));
    bingoMenu_ = MenuEx::create();
    // Button and menu exist together or not at all, so the other methods need to test only
    // bingoItem_.
    if (!bingoItem_ || !bingoMenu_) {
        bingoItem_ = nullptr;
        bingoMenu_ = nullptr;
        return;
    }
    bingoItem_->setTag(kBingoButtonTag);
    bingoItem_->setPosition(where);
    bingoItem_->setVisible(false);
    bingoMenu_->addChild(bingoItem_);
    addChild(bingoMenu_, kBingoMenuZ);
}

void CardLayer::showBingoButton() {
    if (bingoItem_) bingoItem_->setVisible(true);
}

void CardLayer::hiddenBingoButton() {
    if (bingoItem_) bingoItem_->setVisible(false);
}

// A null cell marks a claim made by the player; an instant win passes its cell instead.
void CardLayer::onTouchBingoButton(eng::Ref*) { bingoButton(nullptr); }

// The flag keeps a second pulse from running on top of the first, as several daubs in a row may
// ask for it. With no bingos left in the round there is nothing to invite the player to.
void CardLayer::runBingoMenuAction() {
    if (!bingoItem_ || pulsing_) return;
    if (!delegate_ || delegate_->getLeftBingos() < 1) return;
    pulsing_ = true;
    auto* pulse = eng::RepeatForever::create(eng::Sequence::create(
        eng::ScaleTo::create(0.6f, 1.2f), eng::ScaleTo::create(0.3f, 0.85f), eng::ScaleTo::create(0.3f, 1.0f)));
    pulse->setTag(kBingoPulseTag);
    bingoItem_->runAction(pulse);
}

void CardLayer::stopBingoMenuAction() {
    if (!bingoItem_) return;
    pulsing_ = false;
    bingoItem_->stopActionByTag(kBingoPulseTag);
    // The pulse may be stopped halfway through a swing, so the size is put back by hand.
    bingoItem_->setScale(1);
}

void CardLayer::onLeftBingosChanged(int left) {
    if (left < 1) stopBingoMenuAction();
}

void CardLayer::setCardEnabled(bool enabled) {
    // Cells without a number button are passed over.
    for (GameCell* cell : cellsArr_)
        if (cell->getNumButton()) cell->getNumButton()->setEnabled(enabled);
    if (bingoItem_) bingoItem_->setEnabled(enabled);
}

void CardLayer::endRound() {
    // The flag outlives the disabling below: endPenalty checks it before it enables the card
    // again, and cardTimer, bingoButton and getANewPowerUp return early because of it.
    roundOver_ = true;
    inWild_ = false;
    setCardEnabled(false);
}

void CardLayer::setupPowerUp(int count) { BingoUtility::cardSetUpPU(curCard_.get(), count); }

// --- the card's grids ---

int CardLayer::getAValue(int row, int col, BoardType board) {
    switch (board) {
        case BoardNumbers: return curCard_->getBoard(row, col);
        case BoardTagFlags: return curCard_->getTagflag(row, col);
        case BoardPowerUps: return curCard_->getPowerup(row, col);
    }
    return -1;
}

void CardLayer::setAValue(int row, int col, int value, BoardType board) {
    // Daub flags and markers can be written, but a write to the numbers is ignored. A daub flag is
    // also passed to the preview card, where only the value 1 counts as daubed.
    if (board == BoardTagFlags) {
        curCard_->setTagflag(row, col, value);
        if (myPreviewCard_) myPreviewCard_->cardChanged(row, col, value == 1);
    } else if (board == BoardPowerUps) {
        curCard_->setPowerup(row, col, value);
    }
}

bool CardLayer::isNumAppeared(int number) {
    // Without a list of called numbers nothing counts as called, so for an instant win each number
    // is then still to come.
    if (number < 1 || number > 75 || !appearedNums_) return false;
    return std::find(appearedNums_->begin(), appearedNums_->end(), number) != appearedNums_->end();
}

void CardLayer::setDaubAlert(int row, int col, bool on) {
    if (myPreviewCard_) myPreviewCard_->cardAlert(row, col, on);
}

void CardLayer::setMyPreviewCard(PreviewCardNode* p) { myPreviewCard_ = p; }

// --- daubs ---

void CardLayer::preloadEffects() {
    // These are the particle files that the daubs, the coin and cash cells and the bad bingo
    // create later during play.
    for (const char* file : {"DaubParticle2.plist", "CoinParticle.plist", "CashParticle.plist",
                             "SnowParticle1_Taller.plist", "SnowParticle2_Taller.plist", "SnowParticle3_Taller.plist"})
        eng::ParticleSystem::preload(file);
}

void CardLayer::oneCellBeTouched(const eng::Vec2& pos, GameCellProperties) {
    eng::ParticleSystem* effect = eng::ParticleSystem::create("DaubParticle2.plist");
    if (!effect) return;
    // oneCellDaubed clears inWild_, so the larger white effect appears only when this runs before
    // it for the same daub.
    if (inWild_) {
        const eng::ParticleConfig& c = effect->getConfig();
        effect->setStartSize(c.startSize * kWildEffectScale);
        effect->setStartSizeVar(c.startSizeVariance * kWildEffectScale);
        // Only a real size is scaled; a negative end size keeps its value.
        if (c.endSize >= 0) effect->setEndSize(c.endSize * kWildEffectScale);
        // With no colour variance, particles start opaque white and fade to transparent white.
        effect->setStartColor({1, 1, 1, 1});
        effect->setStartColorVar({0, 0, 0, 0});
        effect->setEndColor({1, 1, 1, 0});
        effect->setEndColorVar({0, 0, 0, 0});
    }
    effect->setAutoRemoveOnFinish(true);
    effect->setPosition(cellPosition(static_cast<int>(pos.x), static_cast<int>(pos.y)));
    addChild(effect, kEffectZ);
}

void CardLayer::oneCellDaubed(int bonus, int exp, GameCell* cell) {
    // A wild lasts for one daub, whichever kind of cell takes it.
    inWild_ = false;
    ++daubs_;
    const double factor = curCard_->factor;
    const GameCellProperties kind = cell->getCellProperty();
    // Only these three kinds have their bonus multiplied by the bet factor; others pass it on
    // unchanged. The cast drops fractions, so a factor of 2.5 with a bonus of 3 gives 7.
    if (kind == CellXp || kind == CellCoin || kind == CellCash) bonus = static_cast<int>(factor * bonus);
    const int daubExp = static_cast<int>(factor * exp);
    // The piece goes to the city before the rules hear of the daub, so that they judge
    // the collection with it.
    if (kind == CellCollect && theme_) {
        const int id = BingoUtility::productANeededCollectID(theme_->getNeededCollectsIDArray());
        theme_->addACollect(id);
        // Pieces are tallied only for ids 0 to 11, which also keeps a negative id out of the
        // index.
        if (id >= 0 && id < 12) ++cardRewards_.collects[id];
    }
    if (delegate_) delegate_->getADaub(bonus, daubExp, kind);

    ++cardRewards_.daubCount;
    cardRewards_.exp += daubExp;
    // An experience cell counts its daub twice: with factor 2 and 4 experience, 8 is added above
    // and 8 more here.
    if (kind == CellXp) cardRewards_.exp += daubExp;
    if (kind == CellCoin) cardRewards_.coins += bonus;
    if (kind == CellCash) cardRewards_.cash += bonus;
    makePUParticle(cell, kind);

    // During free daubs the claim waits, because claiming now would end play before the remaining
    // daubs land. If several such cells turn up the last one is held, which is enough for the
    // single claim that follows.
    if (kind == CellInstantWin && freeDaubing_) {
        heldInstantWin_ = cell;
    } else if (kind == CellInstantWin) {
        runBingoMenuAction();
        // An instant win claims by itself. An ordinary pattern, in the branch below, only makes
        // the button pulse and leaves the claim to the player.
        bingoButton(cell);
    } else if (curCard_->hasWinPattern() != 0) {
        runBingoMenuAction();
    }
}

void CardLayer::makePUParticle(GameCell* cell, GameCellProperties kind) {
    const eng::Vec2 at = cell->getPosition();
    // The picture waits, then rises 40 units while fading over 0.6 seconds and removes itself. It
    // is added to the card, not the cell, so it uses the cell's position directly.
    auto rising = [&](const char* image, uint8_t opacity, float scale, float wait) {
        eng::Sprite* s = eng::Sprite::createWithName(image);
        if (!s) return;
        s->setOpacity(opacity);
        s->setScale(scale);
        s->setPosition(at);
        addChild(s, kEffectZ);
        s->runAction(
            eng::Sequence::create(eng::DelayTime::create(wait),
                                  eng::Spawn::create(eng::FadeOut::create(0.6f), eng::MoveBy::create(0.6f, {0, 40})),
                                  eng::RemoveSelf::create()));
    };
    auto burst = [&](const char* file) {
        if (eng::ParticleSystem* p = eng::ParticleSystem::create(file)) {
            p->setAutoRemoveOnFinish(true);
            p->setPosition(at);
            addChild(p, kEffectZ);
        }
    };
    switch (kind) {
        case CellXp: rising("UIPowerUp_Xp.png", 150, 0.5f, 0.3f); break;
        case CellCollect: rising("UIPowerUp_Puzzle.png", 180, 0.4f, 0.4f); break;
        case CellCoin: burst("CoinParticle.plist"); break;
        case CellCash: burst("CashParticle.plist"); break;
        default: break;
    }
}

// --- bingo claims ---

void CardLayer::bingoButton(GameCell* cell) {
    // The order of these checks decides what the player sees. After the round ends nothing
    // happens, with no bingos left the notice appears, and during a penalty or after a bingo the
    // press is ignored.
    if (roundOver_) return;
    if (!delegate_ || delegate_->getLeftBingos() < 1) {
        showRoundOverNotice();
        return;
    }
    if (curState_ != CardPlaying) return;
    // The instant win adds its bit to whatever patterns the card holds, so one claim can carry
    // both. A claim without a cell rests on the patterns alone.
    if (cell && cell->getCellProperty() == CellInstantWin) bingoKind_ |= kPatternInstantWin;
    bingoKind_ |= curCard_->hasWinPattern();
    // Both outcomes lock the card. A bad claim is unlocked again by endPenalty, a good one stays
    // locked.
    setCardEnabled(false);
    // One random bit picks between two spoken clips, for good and bad claims alike.
    const bool firstWord = (eng::random32() & 1u) != 0;
    const eng::Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    if (bingoKind_ > 0) {
        cardRewards_.bingoCount = 1;
        // The state changes before the delegate hears of the bingo, so a claim made from inside
        // that call is ignored.
        curState_ = CardBingoed;
        stopBingoMenuAction();
        if (delegate_) delegate_->getABingo(this, bingoKind_);
        UiServices::get().playGameEffcet(firstWord ? "good_bingo_word1.mp3" : "good_bingo_word2.mp3");
        if (eng::Sprite* good = eng::Sprite::createWithName("CardLayer_GoodBingo.png")) {
            good->setPosition(centre);
            addChild(good, kCenterSpriteZ);
        }
        if (myPreviewCard_) myPreviewCard_->goodBingo();
        return;
    }
    // Counted before the clock is made, because the clock's length is taken from this count; the
    // first bad claim must find 1 here.
    ++badBingoCount_;
    addChlick();
    UiServices::get().playGameEffcet("bad_bingo.mp3");
    UiServices::get().playGameEffcet(firstWord ? "bad_bingo_word1.mp3" : "bad_bingo_word2.mp3");
    if (eng::Sprite* bad = eng::Sprite::createWithName("CardLayer_BadBingo.png")) {
        bad->setPosition(centre);
        addChild(bad, kCenterSpriteZ);
        badBingoSprite_ = bad;
    }
    for (int i = 1; i <= 3; ++i) {
        char file[40];
        std::snprintf(file, sizeof file, "SnowParticle%d_Taller.plist", i);
        if (eng::ParticleSystem* snow = eng::ParticleSystem::create(file)) {
            snow->setPosition(getContentSize().width / 2, getContentSize().height);
            // The three snow effects get consecutive tags, by which endPenalty finds and removes
            // them. A change in their number has to be made in both places.
            addChild(snow, kSnowZ, kSnowTagFirst + i - 1);
        }
    }
}

void CardLayer::showRoundOverNotice() {
    eng::Sprite* bk = eng::Sprite::createWithName("WaitingLayer_Bk.png");
    CustomLabel* label = CustomLabel::create("Round Over", 16, CustomLabel::AardvarkBold);
    const eng::Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    // Makes a fresh sequence for each node, as a running action belongs to one target. Each notice
    // part is gone after 1.5 seconds.
    auto fadeAway = [] {
        return eng::Sequence::create(eng::DelayTime::create(1.0f), eng::FadeOut::create(0.5f),
                                     eng::RemoveSelf::create());
    };
    if (bk) {
        const float w = bk->getContentSize().width;
        // Stretches the strip to the card's width; the checks avoid dividing by zero or shrinking
        // it to nothing when the background picture is missing.
        if (w > 0 && bkContentSize_.width > 0) bk->setScaleX(bkContentSize_.width / w);
        bk->setPosition(centre);
        addChild(bk, kRoundOverZ);
        bk->runAction(fadeAway());
    }
    if (label) {
        label->setPosition(centre);
        addChild(label, kRoundOverZ);
        label->runAction(fadeAway());
    }
}

// Adds the prize for the bingo's place to the cash and coins already earned by daubs, so calling
// it twice would pay into the tally twice. The factor loses any fraction here, and a card without
// a theme counts as city 1.
void CardLayer::setRewordsWithBingoOrder(int order) {
    const int t = theme_ ? theme_->getThemeIndex() : 1;
    const int f = static_cast<int>(curCard_->factor);
    goodBingoOrder_ = order;
    cardRewards_.bestOrder = order;
    cardRewards_.cash += BingoGame::bingoCash(t, order, f);
    cardRewards_.coins += BingoGame::bingoCoins(t, order, f);
}

// --- the penalty ---

void CardLayer::addChlick() {
    eng::Texture* font = eng::TextureCache::getInstance().addImage("BadBingoFont.png");
    eng::LabelAtlas* label = nullptr;
    // The font strip holds 11 glyphs of equal width starting at '0'. In character order the colon
    // follows '9', so digits and colon fill it exactly. A picture narrower than 11 pixels would
    // give a glyph width of zero.
    if (font && font->getPixelsWide() >= 11)
        label = eng::LabelAtlas::create("00:00", "BadBingoFont.png", font->getPixelsWide() / 11, font->getPixelsHigh(),
                                        '0');
    // A clock is made even without the font, only with no label, because the end of the penalty
    // hangs on it.
    Click* clock = label ? Click::makeWithStyle(kClickStyleNormal, label, nullptr)
                         : Click::makeWithStyle(kClickStyleNormal, static_cast<eng::Node*>(nullptr), nullptr);
    if (label) {
        label->setAnchorPoint({0.5f, 0.5f});
        label->setScale(0.45f);
    }
    if (badBingoClick_) badBingoClick_->removeFromParentAndCleanup(true);
    badBingoClick_ = clock;
    clock->delegate = this;
    clock->setPosition(getContentSize().width / 2, 75);
    addChild(clock, kPenaltyClockZ);
    // Called directly to start the countdown: bingoButton gets here only while the state is still
    // CardPlaying, which selects the starting branch.
    updateHourBonusState(clock);
}

void CardLayer::clickUpdate(Click* click) {
    // The lock ends as the clock reaches 00:00, not on the clock's own end a second later.
    if (curState_ == CardPenalty && click->getFinishTime() <= 0) {
        // The countdown is stopped first, since endPenalty takes the clock off the card and gives
        // up the reference to it.
        click->endCountDown();
        endPenalty();
    }
}

// Works as a switch on the card's state: while playing it starts the penalty, during a penalty it
// ends it. After a good bingo it does nothing.
void CardLayer::updateHourBonusState(Click* click) {
    if (curState_ == CardPlaying) {
        click->startCountDown(static_cast<float>(penaltySeconds(badBingoCount_)));
        curState_ = CardPenalty;
    } else if (curState_ == CardPenalty) {
        click->endCountDown();
        endPenalty();
    }
}

void CardLayer::endPenalty() {
    curState_ = CardPlaying;
    for (int tag = kSnowTagFirst; tag < kSnowTagFirst + 3; ++tag) removeChildByTag(tag, true);
    if (badBingoSprite_) {
        badBingoSprite_->removeFromParentAndCleanup(true);
        badBingoSprite_ = nullptr;
    }
    if (badBingoClick_) {
        badBingoClick_->removeFromParentAndCleanup(true);
        badBingoClick_.reset();
    }
    // The round may have ended during the penalty, and then the card must stay locked.
    if (!roundOver_) setCardEnabled(true);
}

// --- calls, hints and power-ups ---

void CardLayer::cardTimer(int number) {
    if (roundOver_) return;
    // While hints are on, each call refreshes them on all cells, even when the number is not on
    // this card.
    if (alertOn_)
        for (GameCell* cell : cellsArr_) cell->showTipAction();
    const int at = curCard_->findNumber(number);
    // A negative index means that the card does not have the number.
    if (at < 0) return;
    GameCell* cell = cellsArr_[static_cast<size_t>(at)];
    // A free daub may have taken the instant-win cell already; it pays once.
    if (cell->getCellProperty() == CellInstantWin && !cell->getIsValidDoub()) {
        UiServices::get().playGameEffcet("daub.mp3");
        cell->setDaubed(true);
    }
}

// Only sets the flag. The hints appear with the next called number, whereas stopAlertActions
// clears them at once.
void CardLayer::startAlertActions() { alertOn_ = true; }

void CardLayer::stopAlertActions() {
    alertOn_ = false;
    for (GameCell* cell : cellsArr_) cell->stopTipAction();
}

void CardLayer::fillCellLists(CellLists& lists) const {
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            // The centre and cells already daubed are left out, so a power-up drawn from these
            // lists lands on a cell that is still open.
            if ((r == 2 && c == 2) || curCard_->getTagflag(r, c) == 1) continue;
            GameCell* cell = cellsArr_[static_cast<size_t>(r * 5 + c)];
            if (curCard_->getPowerup(r, c) == 0) lists.free[static_cast<size_t>(lists.freeCount++)] = cell;
            else lists.marked[static_cast<size_t>(lists.markedCount++)] = cell;
        }
    }
}

void CardLayer::getANewPowerUp(int index) {
    const PowerUpInfo& power = powerUpAt(index);
    // A power-up that arrives during a penalty, after a bingo or after the round has no effect on
    // this card.
    if (curState_ != CardPlaying || roundOver_) return;
    CellLists lists;
    fillCellLists(lists);
    // Takes a random cell of the list (removing it when asked), or none when it is empty.
    auto pick = [](std::array<GameCell*, 24>& cells, int& count, bool remove) -> GameCell* {
        // Also keeps the modulo below from dividing by zero.
        if (count == 0) return nullptr;
        const int i = static_cast<int>(eng::random32() % static_cast<uint32_t>(count));
        GameCell* cell = cells[static_cast<size_t>(i)];
        // The last entry fills the gap, so removal needs no shifting. With five cells and index 1
        // taken, entry 4 moves to 1 and the count becomes 4. The order is lost, which does not
        // matter to a random pick.
        if (remove) cells[static_cast<size_t>(i)] = cells[static_cast<size_t>(--count)];
        return cell;
    };
    auto mark = [this, index](GameCell* cell) {
        // The marker is written to the card's data and to the cell, so that both agree. Later
        // picks read the data to tell marked cells from free ones.
        curCard_->setPowerup(static_cast<int>(cell->getMyPos().x), static_cast<int>(cell->getMyPos().y), index);
        cell->addAPowerUp(index);
    };
    switch (power.effect) {
        case PowerUpEffect::XpMarker:
        case PowerUpEffect::CoinMarker:
        case PowerUpEffect::CollectMarker:
        case PowerUpEffect::CashMarker: {
            GameCell* cell = pick(lists.free, lists.freeCount, false);
            // When no unmarked cell is left, the new marker replaces one on a marked cell.
            if (!cell) cell = pick(lists.marked, lists.markedCount, false);
            if (cell) mark(cell);
            break;
        }
        case PowerUpEffect::FreeDaubs:
            // Every promised daub lands and pays before an instant win among them claims.
            freeDaubing_ = true;
            for (int n = 0; n < power.count; ++n) {
                // Picked cells are removed from the lists, so no cell is daubed twice by one
                // power-up. If fewer cells are open than the power-up promises, the remaining
                // turns do nothing.
                GameCell* cell = pick(lists.free, lists.freeCount, true);
                if (!cell) cell = pick(lists.marked, lists.markedCount, true);
                if (cell) cell->setDaubedByPowerupItem();
            }
            freeDaubing_ = false;
            // The held cell is cleared as it is taken, so it cannot be claimed again by a later
            // power-up. The claim runs with freeDaubing_ already off.
            if (GameCell* win = std::exchange(heldInstantWin_, nullptr)) {
                runBingoMenuAction();
                bingoButton(win);
            }
            break;
        // Nothing changes on the card yet. The flag waits for the next daub and is dropped if the
        // round ends first.
        case PowerUpEffect::Wild: inWild_ = true; break;
        case PowerUpEffect::InstantWin: {
            std::array<GameCell*, 24> uncalled{};
            int count = 0;
            for (int i = 0; i < lists.freeCount; ++i) {
                GameCell* cell = lists.free[static_cast<size_t>(i)];
                // The cell must still be waiting for its number, because cardTimer daubs it when
                // that number is called. On a number already called, the marker would wait for a
                // call that has passed. If no cell qualifies, nothing is placed.
                if (cell->getCellProperty() != CellInstantWin && !isNumAppeared(cell->getMyNum()))
                    uncalled[static_cast<size_t>(count++)] = cell;
            }
            if (GameCell* cell = pick(uncalled, count, false)) mark(cell);
            break;
        }
        // The round's own power-ups leave the cards as they are.
        case PowerUpEffect::None:
        case PowerUpEffect::DoubleWinnings:
        case PowerUpEffect::SuperCharge: break;
    }
}
