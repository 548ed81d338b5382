#pragma once
#include "engine/widgets/TableViewDataSource.h"
#include "engine/widgets/TableViewDelegate.h"
#include "platform/InAppPurchaseProtocol.h"
#include "ui/DialogLayer.h"

namespace eng {
class Menu;
class MenuItem;
class Ref;
class Sprite;
}  // namespace eng
class Click;
class CustomLabel;
class DialogTableView;

// The open tab of the shop.
using ShopLayerType = int;
constexpr ShopLayerType kShopCoins = 1;
constexpr ShopLayerType kShopCash = 2;

// The shop: the player buys coins (one tab) or cash (the other) in six packs each through
// the store, or watches a video for a little of both. While the timed offer is for the open
// tab's currency, its billboard stands at the left of the packs with the time it has left.
// The opener is its delegate and hears gameDataChanged after every purchase.
class ShopLayer : public DialogLayer,
                  public eng::TableViewDataSource,
                  public eng::TableViewDelegate,
                  public InAppPurchaseProtocol {
public:
    // The shop on screen, or null.
    static ShopLayer* currentShopLayerPointer;
    // The store service has been told that a store screen opened (once a run).
    static bool isStoreOpened;

    static constexpr int kCellCount = 6;
    static constexpr int kCoinsTabTag = 101;
    static constexpr int kCashTabTag = 102;
    static constexpr int kFreeVideoTag = 103;
    static constexpr int kBillBoardTag = 1205;
    static constexpr int kAmountTag = 1000;
    static constexpr int kPriceTag = 1001;
    static constexpr int kTitleTag = 1002;
    static constexpr int kPackPictureTag = 1003;
    static constexpr const char* kVideoQuestion = "Do you want to watch a video for 1 cash and 500 coins!";

    // The pack table: rows 0 to 5 the coin packs, 6 to 11 the cash packs.
    struct Pack {
        float price;
        int amount;
    };
    static const Pack kPacks[12];

    static ShopLayer* create(ShopLayerType type);
    virtual bool initWithType(ShopLayerType type);
    void onEnter() override;
    void onExit() override;

    void close();
    // The tab buttons' action: the tag of the sender's menu picks the tab.
    void changeButton(eng::Ref* sender);
    void loadViewByType(ShopLayerType type);
    void loadCoinView();
    void loadCashView();
    // Shows the offer billboard while the current offer is for the open tab, else removes it.
    void onOfferChanged();
    // Writes the balances.
    void update();
    // The per-frame update(float) of every node stays reachable beside it.
    using DialogLayer::update;
    void onPurchaseComplete() override;
    void onPurchaseCancle() override {}
    void freeCashBtnClicked();

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;

    // Pays a watched video: 1 cash and 500 coins, counted against the day's cap, then
    // refreshes the HUD and the shop on screen.
    static void payFreeVideo();

    virtual CustomLabel* getCoinsLabel() const { return CoinsLabel_; }
    virtual CustomLabel* getCashLabel() const { return CashLabel_; }
    virtual ShopLayerType getCurType() const { return CurType_; }
    virtual void setCurType(ShopLayerType t) { CurType_ = t; }
    virtual DialogTableView* getCoinView() const { return CoinView_; }
    virtual DialogTableView* getCashView() const { return CashView_; }
    virtual eng::MenuItem* getAddCoinItem() const { return AddCoinItem_; }
    virtual eng::MenuItem* getAddCashItem() const { return AddCashItem_; }
    virtual eng::Sprite* getBackGround() const { return BackGround_; }
    virtual Click* getOfferTime() const { return OfferTime_; }
    eng::Sprite* getOfferBadge() const { return offerBadge_; }
    eng::MenuItem* getFreeVideoItem() const { return freeVideoItem_; }
    // The open tab's table.
    DialogTableView* getOpenView() const;

protected:
    ShopLayer() = default;

private:
    DialogTableView* makeTable(ShopLayerType type);

    // Children of the background, kept alive by it.
    CustomLabel* CoinsLabel_ = nullptr;
    CustomLabel* CashLabel_ = nullptr;
    ShopLayerType CurType_ = kShopCoins;
    DialogTableView* CoinView_ = nullptr;
    DialogTableView* CashView_ = nullptr;
    eng::MenuItem* AddCoinItem_ = nullptr;
    eng::MenuItem* AddCashItem_ = nullptr;
    eng::Sprite* BackGround_ = nullptr;
    Click* OfferTime_ = nullptr;
    eng::Sprite* offerBadge_ = nullptr;
    eng::MenuItem* freeVideoItem_ = nullptr;
    // The handler priority counter when the shop was made, handed to its tables.
    int tableFactor_ = 0;
};
