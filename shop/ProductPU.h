#pragma once

// The price factors of the power-up store's products 0 to 6. Coin boxes 1 to 3 may carry a
// one-time video discount (a factor below 1) that waits, across runs, until the box is
// bought; the factors live in the settings under "BuyPowerUpLayer0Discount" to
// "BuyPowerUpLayer2Discount" and every change is written at once. The rest are always 1.
class ProductPU {
public:
    static constexpr double kVideoDiscount = 0.8;

    // Read from the settings on first use.
    static double getFactor(int productId);
    // Only products 1 to 3 take a factor; it is written and flushed at once.
    static void setFactor(int productId, double factor);
    // Forgets what was read (a restart reads the settings again).
    static void resetForTests();
};
