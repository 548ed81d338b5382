#pragma once
#include <functional>
#include <string>

#include "ui/DialogLayer.h"

class DialogMenu;

// The desktop test store's confirmation, in the game's own style: the item, its price and
// "Test purchase: no money is charged", with Buy and Cancel. It answers once: the first
// press decides, and a confirmation that leaves the scene unanswered (closed, or removed
// with every other dialog) answers Cancel.
class TestPurchaseLayer : public DialogLayer {
public:
    static constexpr int kZOrder = DialogLayer::kShellZ;

    static TestPurchaseLayer* create(const std::string& title, const std::string& price,
                                     std::function<void(bool)> answer);
    virtual bool initWithItem(const std::string& title, const std::string& price, std::function<void(bool)> answer);
    void onExit() override;

    void buyButton();
    void cancelButton();

    DialogMenu* getBuyMenu() const { return buyMenu_; }
    DialogMenu* getCancelMenu() const { return cancelMenu_; }
    bool isAnswered() const { return !answer_; }

protected:
    TestPurchaseLayer() = default;

private:
    void give(bool buy);

    std::function<void(bool)> answer_;
    DialogMenu* buyMenu_ = nullptr;
    DialogMenu* cancelMenu_ = nullptr;
};
