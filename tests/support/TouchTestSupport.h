/*
 * Lets a test send touches straight into the director's dispatcher and read back who got them and
 * in what order. Several RecordingLayers can share one log, so its entries show the delivery order
 * between layers as well as the phases of one touch. The log belongs to the test and must outlive
 * the layers, which keep a bare pointer to it.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"

namespace coretest {

// A layer that records the touch events it gets as "<name>:<phase>" and claims touches in
// began when `claims` says so.
class RecordingLayer : public eng::Layer {
public:
    static RecordingLayer* create(std::string name, std::vector<std::string>* log, int priority = 0, bool claims = true,
                                  bool swallows = true) {
        auto* l = new RecordingLayer();
        l->name_ = std::move(name);
        l->log_ = log;
        l->claims = claims;
        bool ok = l->init();
        if (ok) {
            // Priority and swallowing are set before touches are enabled, so the layer already
            // carries both when it starts taking part.
            l->setTouchPriority(priority);
            l->setSwallowsTouches(swallows);
            l->setTouchEnabled(true);
        }
        return eng::finishCreate(l, ok);
    }
    bool onTouchBegan(eng::Touch* t) override {
        log_->push_back(name_ + ":began");
        // The hook runs after the entry is logged and before `claims` is read, so a hook that
        // changes `claims` decides the answer for this very touch.
        if (onBegan) onBegan(t);
        return claims;
    }
    void onTouchMoved(eng::Touch*) override { log_->push_back(name_ + ":moved"); }
    void onTouchEnded(eng::Touch*) override { log_->push_back(name_ + ":ended"); }
    void onTouchCancelled(eng::Touch*) override { log_->push_back(name_ + ":cancelled"); }

    bool claims = true;
    std::function<void(eng::Touch*)> onBegan;

private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

inline eng::TouchDispatcher& touches() { return *eng::Director::getInstance()->getTouchDispatcher(); }
// The point comes first here and the finger id second, the reverse of the HeadlessTest helpers of
// the same names. A gesture must keep one id from down to up.
inline void touchDown(eng::Vec2 p, int id = 0) { touches().touchBegan(id, p); }
inline void touchMove(eng::Vec2 p, int id = 0) { touches().touchMoved(id, p); }
inline void touchUp(eng::Vec2 p, int id = 0) { touches().touchEnded(id, p); }
inline void touchCancel(eng::Vec2 p, int id = 0) { touches().touchCancelled(id, p); }

}  // namespace coretest
