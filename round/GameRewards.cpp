/*
 * Adds one record into another field by field; best orders 3 and 1 merge to 1, and a 0 never
 * replaces a known position.
 */
#include "round/GameRewards.h"

GameRewards GameRewards::operator+=(const GameRewards& o) {
    coins += o.coins;
    cash += o.cash;
    exp += o.exp;
    for (int i = 0; i < 12; ++i) collects[i] += o.collects[i];
    bingoCount += o.bingoCount;
    daubCount += o.daubCount;
    if (bestOrder == 0) {
        bestOrder = o.bestOrder;
    } else if (o.bestOrder != 0 && o.bestOrder < bestOrder) {
        bestOrder = o.bestOrder;
    }
    return *this;
}
