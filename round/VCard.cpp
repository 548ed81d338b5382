#include "round/VCard.h"

bool VCard::init() {
    Card::init();
    curState_ = VCardPlaying;
    return true;
}

bool VCard::cardHaveANewNum(int number) {
    int cell = findNumber(number);
    if (cell < 0) return false;
    tagflags[cell / 5][cell % 5] = 1;
    return true;
}

bool VCard::cardBingo() {
    if (curState_ != VCardPlaying || hasWinPattern() <= 0) return false;
    curState_ = VCardBingoed;
    return true;
}
