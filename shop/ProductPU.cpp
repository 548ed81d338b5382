/*
 * Keeps the price factors in one static table that is filled from the settings on first use.
 * getFactor and setFactor both go through loaded(), so a change is never made on a table not yet
 * read.
 */
#include "shop/ProductPU.h"

#include <array>
#include <string>

#include "engine/core/ResetRegistry.h"
#include "engine/io/SettingsStore.h"

namespace {

struct Factors {
    bool loaded = false;
    std::array<double, 7> values{1, 1, 1, 1, 1, 1, 1};
};

Factors& factors() {
    static Factors f;
    return f;
}

// Keys count from 0 and products from 1: product 1 is stored under "BuyPowerUpLayer0Discount".
std::string keyOf(int productId) { return "BuyPowerUpLayer" + std::to_string(productId - 1) + "Discount"; }

Factors& loaded() {
    Factors& f = factors();
    if (!f.loaded) {
        f.loaded = true;
        eng::SettingsStore& settings = eng::SettingsStore::getInstance();
        // A box without a stored factor gets 1.0, the full price.
        for (int p = 1; p <= 3; ++p) f.values[static_cast<size_t>(p)] = settings.getDoubleForKey(keyOf(p), 1.0);
        eng::ResetRegistry::join("ProductPU", &ProductPU::resetForTests, eng::ResetRegistry::Kind::Launch);
    }
    return f;
}

}  // namespace

double ProductPU::getFactor(int productId) {
    // Keeps the index inside the seven values; an unknown product costs its full price.
    if (productId < 0 || productId > 6) return 1;
    return loaded().values[static_cast<size_t>(productId)];
}

void ProductPU::setFactor(int productId, double factor) {
    if (productId < 1 || productId > 3) return;
    Factors& f = loaded();
    f.values[static_cast<size_t>(productId)] = factor;
    eng::SettingsStore& settings = eng::SettingsStore::getInstance();
    for (int p = 1; p <= 3; ++p) settings.setDoubleForKey(keyOf(p), f.values[static_cast<size_t>(p)]);
    settings.flush();
}

void ProductPU::resetForTests() { factors() = Factors{}; }
