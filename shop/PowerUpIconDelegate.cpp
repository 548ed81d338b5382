/*
 * Opens a new help layer on each touch, whichever icon was hit.
 */
#include "shop/PowerUpIconDelegate.h"

#include "shop/ShopNotice.h"
#include "shop/WhatsPowersLayer.h"

void PowerUpIconDelegate::tableCellTouched(eng::TableView*, eng::TableViewCell*) {
    ShopNotice::showOnTop(WhatsPowersLayer::create());
}
