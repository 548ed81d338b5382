#pragma once
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "play/PreviewCardNode.h"

class PreviewLayerDelegate;
namespace eng {
class Menu;
}

// The preview panel at the bottom right when three or four cards are played: the two
// miniatures of the page shown (cards 1 and 2 on page 0, cards 3 and 4 on page 1) and a
// button that asks the round loop to switch pages.
class PreviewCardsLayer : public eng::Layer {
public:
    // `nodes` are the round's preview nodes, card 1 first; `page` is clamped to 0 or 1.
    static PreviewCardsLayer* create(const std::vector<PreviewCardNode*>& nodes, int page);
    virtual bool initWithNodes(const std::vector<PreviewCardNode*>& nodes, int page);

    // Shows the page in CurIndex: its two miniatures and its button.
    virtual void indexChanged();
    // The page buttons' action: with a listener, plays the page sound and asks it to switch.
    virtual void menuClicked(eng::Ref* sender);

    virtual int getCurIndex() const { return curIndex_; }
    virtual void setCurIndex(int index) { curIndex_ = index; }
    virtual const std::vector<eng::RefPtr<PreviewCardNode>>& getNodesArr() const { return nodesArr_; }
    virtual eng::Menu* getMenuIndex1() const { return menuIndex1_; }
    virtual eng::Menu* getMenuIndex2() const { return menuIndex2_; }
    PreviewLayerDelegate* getDelegate() const { return delegate_; }
    // Not owned: the round loop, which holds this panel.
    void setDelegate(PreviewLayerDelegate* delegate) { delegate_ = delegate; }

    static constexpr const char* kPageSound = "ScrollIndexChange.mp3";

protected:
    PreviewCardsLayer() = default;

private:
    int curIndex_ = 0;
    std::vector<eng::RefPtr<PreviewCardNode>> nodesArr_;
    // Children of the panel, so kept alive by it.
    eng::Menu* menuIndex1_ = nullptr;
    eng::Menu* menuIndex2_ = nullptr;
    PreviewLayerDelegate* delegate_ = nullptr;
};
