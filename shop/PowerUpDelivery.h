#pragma once
#include <string>

#include "data/GameData.h"

// How a bought power-up product reaches the player. The box opens into the stock (or the
// daub alert is extended) and the record is saved whether or not a power-up store is on
// screen; only the showing (the delivery animation or the thanks) needs the store. A
// purchase that cannot be saved is not kept at all.
class PowerUpDelivery {
public:
    enum class Result {
        Delivered,
        // The record already holds this purchase: it came again after a restart.
        AlreadyDelivered,
        // The record could not be saved; it is as it was before.
        NotSaved,
    };
    static constexpr const char* kNotSavedText =
        "Your purchase could not be saved. It will be delivered the next time the game starts.";

    // Opens product 1 to 6 into the record and saves it. A non-empty purchase id is kept in
    // the same save, so that a purchase is opened once however often it is delivered.
    static Result open(int productId, const std::string& purchaseId, GameData::PowerUpCounts& counts);

    // A product bought from the store: opened, then shown by the store on screen, if any
    // (otherwise the HUD is refreshed). One that cannot be saved says so and answers false,
    // so the store keeps it for the next start. True when its goods are kept.
    static bool deliver(int productId, const std::string& purchaseId);
    // The power-up offer's boxes: `boxes` deliveries of product 4, one purchase id each.
    static bool deliverBoxes(int boxes, const std::string& purchaseId);
};
