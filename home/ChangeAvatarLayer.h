#pragma once
#include "engine/widgets/TableViewDataSource.h"
#include "engine/widgets/TableViewDelegate.h"
#include "ui/DialogLayer.h"

class DialogTableView;
class ScaleSpriteMenuItem;

// The avatar chooser: the eleven avatars in a sideways row, the chosen one marked. A touch
// on an avatar chooses it; OK stores a changed choice in the record, saves it at once and
// tells the delegate (the profile), then closes.
class ChangeAvatarLayer : public DialogLayer, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr int kAvatarCount = 11;
    static constexpr int kAvatarTag = 100;
    static constexpr int kSelectedTag = 101;

    // current: the player's avatar index (1 to 11).
    static ChangeAvatarLayer* create(int current);
    virtual bool initWithIndex(int current);

    // Stores the choice if it changed, then closes; nothing while the dialog closes.
    void okButton();
    // Chooses avatar `index` (1 to 11) as a touch on its cell does.
    void chooseAvatar(int index);

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;

    int getChosenIndex() const { return chosen_; }
    DialogTableView* getTable() const { return Table_; }
    ScaleSpriteMenuItem* getOkItem() const { return okItem_; }

protected:
    ChangeAvatarLayer() = default;

private:
    int chosen_ = 1;
    eng::Size cellSize_{83, 77};
    // Children of the background.
    DialogTableView* Table_ = nullptr;
    ScaleSpriteMenuItem* okItem_ = nullptr;
};
