#include "round/VCard.h"

bool VCard::init() {
    Card::init();
    curState_ = VCardPlaying;
    lastDaubed_ = -1;
    return true;
}

bool VCard::cardBingo() {
    if (curState_ != VCardPlaying || hasWinPattern() <= 0) return false;
    curState_ = VCardBingoed;
    return true;
}
