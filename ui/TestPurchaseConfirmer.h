#pragma once
#include "platform/PurchaseConfirmer.h"

// Lets the desktop test store ask the player with the game's own dialogs: a
// TestPurchaseLayer over the running scene for each purchase, a prompt for its messages.
// With no scene running, a purchase is cancelled.
class TestPurchaseConfirmer : public PurchaseConfirmer {
public:
    void confirm(const std::string& title, const std::string& price, std::function<void(bool)> answer) override;
    void tell(const std::string& message) override;

    // Installs one for the test store.
    static void install();
};
