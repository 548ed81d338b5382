#pragma once

// One box of the power-up store: its product id, whether it costs real money (1) or coins
// (0), its price (dollars or coins) and how many power-ups it holds.
struct PowerupProduct {
    int productId;
    int currency;
    double price;
    int count;
};

inline constexpr int kPowerupProductCount = 6;
inline constexpr int kDaubAlertProduct = 6;

// The store's row of boxes, left to right: the daub alert (four hours, no power-ups) first,
// then boxes 1 to 5, whose row equals their product id.
inline constexpr PowerupProduct PowerupProductsList[kPowerupProductCount] = {
    {6, 1, 0.99, 0}, {1, 0, 500, 3}, {2, 0, 1250, 5}, {3, 0, 5000, 25}, {4, 1, 4.99, 5}, {5, 1, 14.99, 20},
};
