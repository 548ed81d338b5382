/*
 * Answers a touch on an icon with the help dialog, whichever cell it was.
 */
#include "shop/PowerUpIconDelegate.h"

#include "shop/WhatsPowersLayer.h"

void PowerUpIconDelegate::tableCellTouched(eng::TableView*, eng::TableViewCell*) {
    if (WhatsPowersLayer* help = WhatsPowersLayer::create()) help->showTheDialog();
}
