#pragma once
#include "engine/widgets/TableView.h"

// The table view used inside dialogs. A touch whose end lies within 35 points (|dx| + |dy|)
// of where it began is a tap on its cell, even if the content moved under the finger; a
// longer one is a drag that reports no cell and clears the highlight. The clipping window
// shrinks and grows with the dialog (the table's grandparent) as it pops in and out.
class DialogTableView : public eng::TableView {
public:
    static DialogTableView* create(eng::TableViewDataSource* dataSource, const eng::Size& viewSize,
                                   eng::Node* container = nullptr);
    // The same, recording `factor` in place of the handler priority counter.
    static DialogTableView* createWithFactor(eng::TableViewDataSource* dataSource, const eng::Size& viewSize,
                                             eng::Node* container, int factor);

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    eng::Rect computeClipRect(const eng::AffineTransform& world) const override;

    // The largest |dx| + |dy| (points) of a touch that still counts as a tap.
    static constexpr float kTapDistance = 35;

protected:
    DialogTableView() = default;
    bool initWithSource(eng::TableViewDataSource* dataSource, const eng::Size& viewSize, eng::Node* container,
                        int factor);

private:
    eng::Vec2 touchBeganAt_;
    // The handler priority counter (or the factor) at creation; nothing reads it.
    int factor_ = 0;
};
