/*
 * Keeps the scene tree and carries lifecycle, opacity, colour and drawing down it from parent to
 * child. Adding a child retains it, gives it its inherited opacity and colour, and enters it if
 * the parent is running; detaching exits it, optionally cleans it up, and releases it through the
 * pool. Schedules and actions live in the Director's scheduler and action manager, keyed by the
 * node, and follow its running state. Transforms are computed afresh from the stored fields
 * whenever they are needed, and child order is settled lazily before drawing.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/input/Touch.h"

namespace eng {
namespace {
// Shared by all nodes and only ever incremented, so no two insertions or reorders get the same
// number and ties in z-order always resolve.
uint64_t g_arrival = 0;
Scheduler& scheduler() { return *Director::getInstance()->getScheduler(); }
ActionManager& actions() { return *Director::getInstance()->getActionManager(); }

// Calls visit(child) for each of the children as they were when the walk began, since a
// child may remove itself or its siblings on the way. The snapshots of nested walks share
// one stack, so a walk allocates only while the stack grows to the deepest tree seen.
template <class Visit>
void forEachOfSnapshot(const std::vector<Node*>& children, Visit&& visit) {
    // Walks made with the same lambda type share this vector, each using the slice from its own
    // base. If an outer walk holds slots 0..2, a nested one over two children takes 3..4 and cuts
    // the vector back to 3 when it ends.
    static std::vector<Node*> stack;
    const size_t base = stack.size();
    stack.insert(stack.end(), children.begin(), children.end());
    const size_t end = stack.size();
    for (size_t i = base; i < end; ++i) visit(stack[i]);  // by index: nested walks may grow it
    stack.resize(base);
}
}  // namespace

Node::Node() { ++liveCount_; }

Node::~Node() {
    --liveCount_;
    // A child that someone else retains outlives this node, so its parent pointer is cleared
    // before the reference is dropped. No exit or cleanup callbacks run here.
    for (Node* c : children_) {
        c->setParent(nullptr);
        c->release();
    }
    // A node that left the scene without cleanup is remembered as paused.
    scheduler().forgetTarget(this);
    actions().forgetTarget(this);
}

bool Node::init() { return true; }

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kNodeTagInvalid); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kNodeTagInvalid); }

// The shorter overloads end up here, keeping the child's own z-order and tag. A null child, the
// node itself or a child that already has a parent is refused, so a node must be removed before it
// can move to another parent.
void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child == this) return;
    if (child->parent_) {
        log("Node::addChild: child already has a parent; ignored");
        return;
    }
    child->retain();
    child->tag_ = tag;
    // The child is listed, linked and given its displayed opacity and colour before it enters, so
    // its onEnter can already use its parent and siblings.
    insertChild(child, zOrder);
    child->setParent(this);
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z) {
    child->zOrder_ = z;
    child->orderOfArrival_ = ++g_arrival;
    children_.push_back(child);
    reorderDirty_ = true;
}

// Looks at direct children only and returns the first match in the current list order, which
// sorting can change when tags are duplicated.
Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& n) const {
    for (Node* c : children_)
        if (c->name_ == n) return c;
    return nullptr;
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    // Without this check a null pointer or another node's child would reach detachChild, which
    // would exit and clean it up before noticing that it is not in the list.
    if (std::find(children_.begin(), children_.end(), child) == children_.end()) return;
    detachChild(child, cleanup);
}

// The exit callbacks and cleanup run while the child is still linked, so they can reach the
// parent. With cleanup false, its schedules and actions are only paused by onExit and resume when
// it enters a scene again.
void Node::detachChild(Node* child, bool cleanup) {
    if (running_ && child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The child's exit may have removed siblings (or the child itself): find it again.
    auto it = std::find(children_.begin(), children_.end(), child);
    // A nested removal has already given up the parent's reference; going on would release it a
    // second time.
    if (it == children_.end()) return;
    child->setParent(nullptr);
    children_.erase(it);
    child->autorelease();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

// Takes the last child anew on each pass instead of iterating, because exit callbacks may change
// the list.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), cleanup);
}

// Renews the arrival number even when the z-order stays the same, so the child moves in front of
// siblings with equal z-order. The list itself is rearranged only at the next sortAllChildren.
void Node::reorderChild(Node* child, int zOrder) {
    if (!child) return;
    child->orderOfArrival_ = ++g_arrival;
    child->zOrder_ = zOrder;
    reorderDirty_ = true;
}

// Goes through the parent so that its list is marked for sorting. Without a parent the value is
// just stored, and addChild(child) picks it up later.
void Node::setZOrder(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        zOrder_ = z;
    }
}

void Node::sortAllChildren() {
    if (!reorderDirty_) return;
    auto before = [](const Node* a, const Node* b) {
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->orderOfArrival_ < b->orderOfArrival_;
    };
    // Children are nearly always in order but for the few just added or moved, which an
    // insertion sort places in linear time without the buffer a stable sort allocates.
    // Arrival orders are unique, so either sort gives the same order.
    if (children_.size() <= 64) {
        // With z-orders 0, 2, 1 the last child shifts the 2 one slot right, stops at the 0 and
        // lands between them. The size limit keeps the quadratic worst case small.
        for (size_t i = 1; i < children_.size(); ++i) {
            Node* c = children_[i];
            size_t j = i;
            for (; j > 0 && before(c, children_[j - 1]); --j) children_[j] = children_[j - 1];
            children_[j] = c;
        }
    } else {
        std::stable_sort(children_.begin(), children_.end(), before);
    }
    reorderDirty_ = false;
}

// These setters only store their value. No matrix is cached, so there is nothing to invalidate and
// the next transform query sees the change.
void Node::setPosition(const Vec2& p) { position_ = p; }
void Node::setAnchorPoint(const Vec2& a) { anchorPoint_ = a; }
void Node::ignoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
void Node::setContentSize(const Size& s) { contentSize_ = s; }
void Node::setScale(float s) { scaleX_ = scaleY_ = s; }
void Node::setScaleX(float s) { scaleX_ = s; }
void Node::setScaleY(float s) { scaleY_ = s; }
void Node::setRotation(float d) { rotation_ = d; }

// Covers the node's own content size only; children that reach outside it are not counted.
Rect Node::boundingBox() const {
    return applyTransform(Rect(0, 0, contentSize_.width, contentSize_.height), nodeToParentTransform());
}

// The parent contributes only if it cascades; 255 stands for no influence.
void Node::setOpacity(uint8_t o) {
    opacity_ = o;
    uint8_t parentOpacity = (parent_ && parent_->cascadeOpacity_) ? parent_->displayedOpacity_ : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int, so it cannot overflow, and the division rounds down: 128
    // under a parent at 128 gives 16384 / 255 = 64. The node's own opacity_ stays untouched, so
    // the result can be recomputed at any time.
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    if (cascadeOpacity_) {
        for (Node* c : children_) c->updateDisplayedOpacity(displayedOpacity_);
    }
}

void Node::setColor(const Color3B& c) {
    color_ = c;
    Color3B parentColor = (parent_ && parent_->cascadeColor_) ? parent_->displayedColor_ : Color3B::white();
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& p) {
    displayedColor_ = {static_cast<uint8_t>(color_.r * p.r / 255), static_cast<uint8_t>(color_.g * p.g / 255),
                       static_cast<uint8_t>(color_.b * p.b / 255)};
    if (cascadeColor_) {
        for (Node* c : children_) c->updateDisplayedColor(displayedColor_);
    }
}

// Pushes the change to the children at once. Switching it off hands them 255, which returns them
// to their own opacity.
void Node::setCascadeOpacityEnabled(bool e) {
    cascadeOpacity_ = e;
    for (Node* c : children_) c->updateDisplayedOpacity(e ? displayedOpacity_ : 255);
}

void Node::setCascadeColorEnabled(bool e) {
    cascadeColor_ = e;
    for (Node* c : children_) c->updateDisplayedColor(e ? displayedColor_ : Color3B::white());
}

void Node::onEnter() {
    // Set before the walk: a child added by an entering child is missing from the snapshot, and
    // addChild enters it itself because this flag is already true.
    running_ = true;
    resumeSchedulerAndActions();
    // Children may remove themselves or siblings while entering.
    forEachOfSnapshot(children_, [this](Node* c) {
        // A child removed earlier in the walk no longer has this parent and must not enter. The
        // release pool keeps the removed child's pointer usable here.
        if (c->parent_ == this) c->onEnter();
    });
}

void Node::onEnterTransitionDidFinish() {
    forEachOfSnapshot(children_, [this](Node* c) {
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
    });
}

void Node::onExitTransitionDidStart() {
    forEachOfSnapshot(children_, [this](Node* c) {
        if (c->parent_ == this) c->onExitTransitionDidStart();
    });
}

void Node::onExit() {
    forEachOfSnapshot(children_, [this](Node* c) {
        if (c->parent_ == this) c->onExit();
    });
    // Children exit first, while this node still counts as running, so a child removed during the
    // walk still gets its exit callbacks from detachChild.
    pauseSchedulerAndActions();
    running_ = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    forEachOfSnapshot(children_, [](Node* c) { c->cleanup(); });
}

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

// A node that is not running passes true here, so the schedule starts paused until onEnter resumes
// the target. The other schedule calls and runAction do the same.
void Node::scheduleUpdateWithPriority(int priority) { scheduler().scheduleUpdate(this, priority, !running_); }

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay) {
    scheduler().schedule(selector, this, interval, repeat, delay, !running_);
}

// A one-off is an ordinary schedule with interval 0 and no repeats, so unschedule(selector)
// cancels it too.
void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0, 0, delay); }

void Node::unschedule(SEL_SCHEDULE selector) { scheduler().unschedule(selector, this); }

bool Node::isScheduled(SEL_SCHEDULE selector) const { return scheduler().isScheduled(selector, this); }

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval, unsigned repeat,
                    float delay) {
    scheduler().schedule(std::move(callback), this, key, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay) {
    schedule(std::move(callback), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, this); }

void Node::unscheduleAllSelectors() { scheduler().unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions() {
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
}

Action* Node::runAction(Action* action) {
    actions().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }
// Passes the action alone, while the calls by tag are limited to this node as target.
void Node::stopAction(Action* action) { actions().removeAction(action); }
void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }
unsigned Node::numberOfRunningActions() const { return actions().numberOfRunningActionsInTarget(this); }

AffineTransform Node::nodeToParentTransform() const {
    Vec2 anchor = getAnchorPointInPoints();
    float x = position_.x, y = position_.y;
    // Adding the anchor offset here offsets the subtraction below, so at scale 1 without rotation
    // the bottom-left corner sits on the position.
    if (ignoreAnchor_) {
        x += anchor.x;
        y += anchor.y;
    }
    // Clockwise degrees in a y-up space.
    float rad = -rotation_ * static_cast<float>(M_PI) / 180.0f;
    // Most nodes are never turned: their sine is the angle itself, signed zero and all.
    const bool turned = rotation_ != 0;
    float c = turned ? std::cos(rad) : 1.0f, s = turned ? std::sin(rad) : rad;
    // Scales first, then turns. At 90 degrees c is about 0 and s is -1, so (1, 0) maps to (0, -1),
    // a clockwise quarter turn with y up.
    AffineTransform t{c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, x, y};
    // Shifts the content so that the anchor lands on (x, y). With size 100 x 50, anchor (0.5,
    // 0.5), scale 2 and position (10, 20), tx is 10 - 2 * 50 = -90, and the anchor at x = 50 maps
    // to 2 * 50 - 90 = 10.
    if (anchor.x != 0 || anchor.y != 0) {
        t.tx += t.a * -anchor.x + t.c * -anchor.y;
        t.ty += t.b * -anchor.x + t.d * -anchor.y;
    }
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor is multiplied on the left, so a point passes through the node's own transform
    // first and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& w) const { return worldToNodeTransform().apply(w); }
Vec2 Node::convertToWorldSpace(const Vec2& n) const { return nodeToWorldTransform().apply(n); }
// Measures from the anchor instead of the bottom-left corner: with the anchor at (50, 25), node
// point (60, 30) becomes (10, 5).
Vec2 Node::convertToNodeSpaceAR(const Vec2& w) const { return convertToNodeSpace(w) - getAnchorPointInPoints(); }
Vec2 Node::convertToWorldSpaceAR(const Vec2& n) const { return convertToWorldSpace(n + getAnchorPointInPoints()); }
Vec2 Node::convertTouchToNodeSpace(const Touch* t) const { return convertToNodeSpace(t->getLocation()); }
Vec2 Node::convertTouchToNodeSpaceAR(const Touch* t) const { return convertToNodeSpaceAR(t->getLocation()); }

// An invisible node hides its whole subtree. Sorting must come before the loops, since the first
// one stops at the first z-order that is not negative: with -1, 0, 2 it draws one child, then the
// node itself, and the second loop carries on from the same index.
void Node::visit(Renderer& renderer, const AffineTransform& parent) {
    if (!visible_) return;
    AffineTransform world = parent * nodeToParentTransform();
    sortAllChildren();
    size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world);
}

}  // namespace eng
