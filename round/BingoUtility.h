#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "round/GameCellProperties.h"

class Card;
class GameTheme;

// Stateless helpers of the round: picking, spending and placing power-ups, cell bonuses,
// and the one door through which round statistics reach the achievements.
class BingoUtility : public eng::Ref {
public:
    // A power-up index the player owns at least one of, uniform over the kinds owned (not
    // over the counts), skipping `excluded`; 0 when there is none.
    static int getARandomPU(const std::vector<int>& excluded);
    // 1 to 11 for the catalogue's keys (exact case), 0 for anything else.
    static int getPUIndexByKey(const std::string& key);
    // The key of row `index` (0 to 11); "" for row 0 and anything outside.
    static std::string getPUKeyByIndex(int index);
    // Spends one power-up from stock and saves; indexes outside 1 to 11 are ignored.
    static void useAPUByIndex(int index);
    // Reports a statistic to the player's achievements; answers what they answer.
    static bool haveANewAchieveValue(int value, const std::string& key);
    // A random id of `ids`; 0 for an empty list.
    static int productANeededCollectID(const std::vector<int>& ids);
    // Places `count` collection markers on random cells of the card, never the centre and
    // never a cell that already carries a marker.
    static void cardSetUpPU(Card* card, int count);
    // The bonus a daub of this kind pays before the card's bet factor.
    static int getDoubRewardsByProperty(GameCellProperties kind, GameTheme* theme);

    // Sees every reported statistic before the achievements do; tests and the round
    // simulator count with it. An empty function removes it.
    using AchieveObserver = std::function<void(int value, const std::string& key)>;
    static void setAchieveObserver(AchieveObserver observer);
};
