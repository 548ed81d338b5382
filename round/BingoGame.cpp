/*
 * Turns the events of a round into achievement counts and, for daubs and bingos, into payments to
 * the player held by the shared DataManager. A daub is paid from the amounts its caller passes in.
 * A bingo's pay is worked out here from the theme index, the finishing order and a factor, so
 * setMyTheme has to come before haveABingo for the right theme to count.
 */
#include "round/BingoGame.h"

#include "data/DataManager.h"
#include "data/GameTheme.h"
#include "data/PlayerCommit.h"
#include "round/BingoUtility.h"
#include "round/Card.h"

namespace {
DataManager* dm() { return DataManager::sharedDataManager(); }
}  // namespace

BingoGame::~BingoGame() = default;

void BingoGame::boughtBingoCards(int count) {
    // Each call counts as one game however many cards it covers, so buy a round's cards in one
    // call.
    BingoUtility::haveANewAchieveValue(1, "PlayGameTimes");
    BingoUtility::haveANewAchieveValue(count, "PlayCardCounts");
}

void BingoGame::haveADoub(GameTheme* theme, int bonus, int exp, GameCellProperties kind) {
    BingoUtility::haveANewAchieveValue(1, "TotalDaubs");
    dm()->getMyData()->addExp(exp);
    BingoUtility::haveANewAchieveValue(exp, "TotalBonusExp");
    // The daub's own exp is already paid by now; a zero bonus skips only the extra for the cell's
    // kind.
    if (bonus == 0) return;
    switch (kind) {
        case CellXp:
            dm()->getMyData()->addExp(bonus);
            BingoUtility::haveANewAchieveValue(bonus, "TotalBonusExp");
            break;
        case CellCoin:
            dm()->getMyInfo()->addCoin(bonus);
            BingoUtility::haveANewAchieveValue(bonus, "TotalBonusCoins");
            break;
        case CellCollect:
            // The card view has already given the piece to the city; a completed collection
            // is counted by its own screen instead.
            if (theme && !theme->checkForNewLevel()) BingoUtility::haveANewAchieveValue(1, "TotalCollects");
            break;
        case CellCash:
            dm()->getMyInfo()->addCash(bonus);
            BingoUtility::haveANewAchieveValue(bonus, "TotalBonusCashs");
            break;
        default: break;
    }
}

int BingoGame::bingoCash(int themeIndex, int order, int factor) {
    // Integer division raises the cash every second theme: 1 for themes 1 and 2, 2 for themes 3
    // and 4. Only a first bingo in an even theme doubles it, so theme 4 pays 4 for first place and
    // 2 after.
    int cash = (themeIndex + 1) / 2;
    if (order == 1 && themeIndex % 2 == 0) cash *= 2;
    return cash * factor;
}

int BingoGame::bingoCoins(int themeIndex, int order, int factor) {
    // Theme 1 has base 30 and pays 150, 105, 45, then 30; theme 2 has base 50 and pays 200, 125,
    // 75, then 50. The base is a multiple of ten, so the casts drop no fraction.
    const int base = 20 * themeIndex + 10;
    const bool odd = themeIndex % 2 != 0;
    int coins;
    switch (order) {
        case 1: coins = base * (odd ? 5 : 4); break;
        case 2: coins = static_cast<int>(base * (odd ? 3.5 : 2.5)); break;
        case 3: coins = static_cast<int>(base * 1.5); break;
        default: coins = base; break;
    }
    return coins * factor;
}

void BingoGame::haveABingo(int order, int patterns, int used, int factor) {
    BingoUtility::haveANewAchieveValue(used, "BingoUsedNum");
    BingoUtility::haveANewAchieveValue(order, "BestBingoRank");
    BingoUtility::haveANewAchieveValue(1, "TotalBingoTimes");
    // The patterns are bits, so one bingo can add to several of these counts.
    if (patterns & kPatternRow) BingoUtility::haveANewAchieveValue(1, "BingoTimesInH");
    if (patterns & kPatternColumn) BingoUtility::haveANewAchieveValue(1, "BingoTimesInV");
    if (patterns & kPatternDiagonal) BingoUtility::haveANewAchieveValue(1, "BingoTimesInSlant");
    if (patterns & kPatternCorners) BingoUtility::haveANewAchieveValue(1, "BingoTimesInConer");

    // With no theme set, the pay is that of theme 1.
    const int t = myTheme_ ? myTheme_->getThemeIndex() : 1;
    const int cash = bingoCash(t, order, factor);
    // Both balances in one write.
    PlayerCommit commit;
    dm()->getMyInfo()->addCash(cash);
    dm()->getMyInfo()->addCoin(bingoCoins(t, order, factor));
    commit.finish();
    BingoUtility::haveANewAchieveValue(cash, "TotalBonusCashs");
}

void BingoGame::useAPowerUp(int index) {
    static const char* const kPerIndex[] = {"UsePuExpTimes", "UsePuCoinTimes", "UsePuCollectTimes", "UsePuCashTimes",
                                            "UsePuDaubTimes"};
    BingoUtility::haveANewAchieveValue(1, "UsePUCounts");
    // Indexes start at 1; any outside 1 to 5 adds to the total alone. Keep the bound in step with
    // the table.
    if (index >= 1 && index <= 5) BingoUtility::haveANewAchieveValue(1, kPerIndex[index - 1]);
}

void BingoGame::overBingo(int daubs) { BingoUtility::haveANewAchieveValue(daubs, "DaubsInOneCard"); }

GameTheme* BingoGame::getMyTheme() { return myTheme_.get(); }

void BingoGame::setMyTheme(GameTheme* theme) { myTheme_ = theme; }

GameRewards BingoGame::getRewards() { return rewards_; }
