#pragma once
#include <functional>
#include <memory>
#include <string>

// How the desktop test store asks the player to confirm a purchase, and tells them what went
// wrong, without knowing the game's dialogs: the dialogs' floor installs one at launch.
// Without one (headless, tests) the store takes scripted answers.
class PurchaseConfirmer {
public:
    virtual ~PurchaseConfirmer() = default;

    // Shows the item and its price; answer(true) for Buy, answer(false) for Cancel. The
    // answer is given once, later or at once.
    virtual void confirm(const std::string& title, const std::string& price, std::function<void(bool)> answer) = 0;
    // A message of the store's own (a failed purchase).
    virtual void tell(const std::string& message) = 0;

    // The one in use, or null.
    static PurchaseConfirmer* get();
    static void install(std::unique_ptr<PurchaseConfirmer> confirmer);
};
