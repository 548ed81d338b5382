#pragma once
#include <utility>
#include <vector>

#include "data/GameData.h"
#include "engine/widgets/TableViewDataSource.h"
#include "engine/widgets/TableViewDelegate.h"
#include "platform/InAppPurchaseProtocol.h"
#include "shop/BuyPowerUpDelegate.h"
#include "shop/PowerUpIconDataSouce.h"
#include "shop/PowerUpIconDelegate.h"
#include "ui/DialogLayer.h"

namespace eng {
class Sprite;
}
class Click;
class DialogTableView;

// The power-up store: three boxes for coins, two and the four-hour daub alert for real
// money, and below them the row of the power-ups the player owns (touch one for the help).
// A coin box can be bought once at a fifth off after a reward video. An opened box flies
// its power-ups into the row. While the timed offer is the power-up offer its billboard
// stands at the left of the boxes. The opener is its delegate and hears gameDataChanged
// whenever coins or power-ups change.
class BuyPowerUpLayer : public DialogLayer,
                        public eng::TableViewDataSource,
                        public eng::TableViewDelegate,
                        public BuyPowerUpDelegate,
                        public InAppPurchaseProtocol {
public:
    // The store on screen, or null.
    static BuyPowerUpLayer* currentBuyPowerUpLayer;

    static constexpr float kCellWidth = 113, kCellHeight = 137;
    static constexpr float kIconSpacing = 80;
    static constexpr int kBillBoardTag = 1201;
    static constexpr int kCountTag = 1001;
    static constexpr int kPriceTag = 1002;
    static constexpr int kOldPriceTag = 1003;
    static constexpr int kStrikeTag = 1;
    static constexpr int kVideoBadgeTag = 1005;
    static constexpr int kBoxPictureTag = 1006;
    static constexpr int kBackingTag = 1007;
    static constexpr int kHoursTag = 1010;
    static constexpr const char* kBuyQuestion = "Do you want to buy\nthis Power Up box!";
    static constexpr const char* kVideoQuestion = "Do you want to watch a video for some discount!";
    static constexpr const char* kCoinsNotSavedText = "The power-ups could not be saved, so no coins were spent.";
    static constexpr const char* kSpendNotSavedText = "Your coins could not be saved, so nothing was bought.";

    ENG_CREATE_FUNC(BuyPowerUpLayer)
    bool init() override;
    void onEnter() override;
    void onExit() override;

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;

    // Buys the box of a row: a real-money one through the store, a coin one at once.
    void buyByIdx(int row);
    void onPurchaseCancle() override {}
    // Shows an opened product: the thanks for the daub alert, else the delivery animation.
    void onBuyPowerSucceed(int productId, const GameData::PowerUpCounts& counts);
    // Writes the counts of the icons on screen (a power-up still flying is not counted yet).
    void update();
    // The per-frame update(float) of every node stays reachable beside it.
    using DialogLayer::update;
    void onOfferChanged();
    void onePowerUpAdded(const std::string& name) override;
    void actionEnded(BuyPowerUpAction* action) override;

    virtual eng::Sprite* getBackGround() const { return BackGround_; }
    virtual Click* getOfferTime() const { return OfferTime_; }
    eng::Sprite* getOfferBadge() const { return offerBadge_; }
    DialogTableView* getBoxTable() const { return boxTable_; }
    DialogTableView* getIconTable() const { return iconTable_; }

protected:
    BuyPowerUpLayer() = default;

private:
    void fillCell(eng::TableViewCell* cell, int row);
    // The prompts of a coin box: buy it, or watch a video for the discount first.
    void askToBuy(int row);
    void askToWatch(int row);
    void reloadBoxes();

    eng::Sprite* BackGround_ = nullptr;
    Click* OfferTime_ = nullptr;
    eng::Sprite* offerBadge_ = nullptr;
    DialogTableView* boxTable_ = nullptr;
    DialogTableView* iconTable_ = nullptr;
    eng::Size backgroundSize_;
    PowerUpIconDataSouce iconSource_;
    PowerUpIconDelegate iconDelegate_;
    // What each running delivery still has in the air, oldest first.
    std::vector<std::pair<BuyPowerUpAction*, GameData::PowerUpCounts>> inFlight_;
};
