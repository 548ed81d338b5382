#include "ui/DialogTableView.h"

#include <cmath>

#include "engine/core/Director.h"
#include "engine/input/Touch.h"
#include "ui/UiServices.h"

DialogTableView* DialogTableView::create(eng::TableViewDataSource* dataSource, const eng::Size& viewSize,
                                         eng::Node* container) {
    auto* t = new (std::nothrow) DialogTableView();
    return eng::finishCreate(
        t, t && t->initWithSource(dataSource, viewSize, container, UiServices::get().getHanlderPriority()));
}

DialogTableView* DialogTableView::createWithFactor(eng::TableViewDataSource* dataSource, const eng::Size& viewSize,
                                                   eng::Node* container, int factor) {
    auto* t = new (std::nothrow) DialogTableView();
    return eng::finishCreate(t, t && t->initWithSource(dataSource, viewSize, container, factor));
}

bool DialogTableView::initWithSource(eng::TableViewDataSource* dataSource, const eng::Size& viewSize,
                                     eng::Node* container, int factor) {
    factor_ = factor;
    if (!initWithViewSize(viewSize, container)) return false;
    setDataSource(dataSource);
    updateContentSize();
    return true;
}

bool DialogTableView::onTouchBegan(eng::Touch* touch) {
    touchBeganAt_ = touch->getLocation();
    return TableView::onTouchBegan(touch);
}

void DialogTableView::onTouchMoved(eng::Touch* touch) {
    // Scroll only: the cell under the finger stays highlighted during the drag.
    ScrollView::onTouchMoved(touch);
}

void DialogTableView::onTouchEnded(eng::Touch* touch) {
    eng::Vec2 end = touch->getLocation();
    float distance = std::fabs(end.x - touchBeganAt_.x) + std::fabs(end.y - touchBeganAt_.y);
    if (distance <= kTapDistance) {
        TableView::onTouchEnded(touch);
        return;
    }
    if (isVisible()) {
        if (eng::TableViewCell* cell = getTouchedCell()) {
            if (getTableDelegate()) getTableDelegate()->tableCellUnhighlight(this, cell);
            setTouchedCell(nullptr);
        }
    }
    // Always, so the view lets go of the finger even when it was hidden meanwhile.
    ScrollView::onTouchEnded(touch);
}

eng::Rect DialogTableView::computeClipRect(const eng::AffineTransform&) const {
    // The window follows the dialog's scale rather than the whole chain of transforms, so
    // that it grows with the pop-in the way the dialog's background does.
    float scale = getScale();
    eng::Vec2 origin = getPosition();
    if (Node* parent = getParent()) origin = parent->convertToWorldSpace(origin);
    origin = origin * scale;
    float outer = 1;
    if (getParent() && getParent()->getParent()) outer = getParent()->getParent()->getScale();
    eng::Rect world(origin, eng::Size(viewSize_.width * scale * outer, viewSize_.height * scale * outer));
    return eng::applyTransform(world, eng::Director::getInstance()->getRootTransform());
}
