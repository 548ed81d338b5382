/*
 * Builds a two-page panel of card miniatures and turns its pages by visibility alone. Every
 * non-null miniature stays a child of the panel's box, and indexChanged() works out from CurIndex
 * which pair and which button can be seen. A button press goes through menuClicked() to the
 * delegate and changes nothing here, so the page turns only when CurIndex is set and
 * indexChanged() is called after it.
 */
#include "play/PreviewCardsLayer.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/input/Menu.h"
#include "engine/render/Sprite.h"
#include "play/PreviewLayerDelegate.h"
#include "ui/ScaleSpriteMenuItem.h"
#include "ui/UiServices.h"

namespace {

eng::Menu* addPageButton(eng::Node* box, const char* picture, PreviewCardsLayer* target) {
    eng::Sprite* normal = eng::Sprite::createWithName(picture);
    if (!normal) return nullptr;
    ScaleSpriteMenuItem* item =
        ScaleSpriteMenuItem::create(normal, eng::Sprite::createWithName(picture), nullptr, nullptr, nullptr);
    if (!item) return nullptr;
    item->setCallback([target](eng::Ref* sender) { target->menuClicked(sender); });
    eng::Menu* menu = eng::Menu::createWithItem(item);
    item->setPosition(0, 0);
    menu->setPosition(0, 19);
    box->addChild(menu, 2);
    return menu;
}

}  // namespace

PreviewCardsLayer* PreviewCardsLayer::create(const std::vector<PreviewCardNode*>& nodes, int page) {
    auto* l = new (std::nothrow) PreviewCardsLayer();
    return eng::finishCreate(l, l && l->initWithNodes(nodes, page));
}

bool PreviewCardsLayer::initWithNodes(const std::vector<PreviewCardNode*>& nodes, int page) {
    if (!Layer::init()) return false;
    nodesArr_.assign(nodes.begin(), nodes.end());

    eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    eng::Node* box = eng::Node::create();
    box->setPosition(visible.width - 70, 40);
    addChild(box);
    if (eng::Sprite* back = eng::Sprite::createWithName("PreviewCard_Bk.png")) {
        back->setAnchorPoint({0.5f, 0.5f});
        back->setPosition(0, 0);
        box->addChild(back, -1);
    }
    // A page of 5 becomes 1 and -3 becomes 0; it must be set before indexChanged() below reads it.
    setCurIndex(std::clamp(page, 0, 1));
    for (size_t i = 0; i < nodesArr_.size(); ++i) {
        PreviewCardNode* node = nodesArr_[i].get();
        // A null entry keeps its slot, so the nodes after it still get the right side and page.
        if (!node) continue;
        // Cards 1 and 3 on the left, 2 and 4 on the right: the pages share two places.
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(i % 2 == 0 ? -16.5f : 16.5f, -13.5f);
        box->addChild(node);
    }
    menuIndex1_ = addPageButton(box, "PreviewCard_Button_1.png", this);
    // With three cards the second page holds card 3 alone, and its button says so.
    menuIndex2_ =
        addPageButton(box, nodesArr_.size() == 3 ? "PreviewCard_Button_3.png" : "PreviewCard_Button_2.png", this);
    // indexChanged() uses both menus without a test, so neither may be null from here on.
    if (!menuIndex1_ || !menuIndex2_) return false;
    indexChanged();
    return true;
}

void PreviewCardsLayer::indexChanged() {
    const bool secondPage = getCurIndex() == 1;
    menuIndex1_->setVisible(!secondPage);
    menuIndex2_->setVisible(secondPage);
    for (size_t i = 0; i < nodesArr_.size(); ++i) {
        // On page 0 index 1 gives true != false and shows; on page 1 it gives true != true and
        // hides.
        if (nodesArr_[i]) nodesArr_[i]->setVisible((i < 2) != secondPage);
    }
}

void PreviewCardsLayer::menuClicked(eng::Ref*) {
    if (!delegate_) return;
    UiServices::get().playGameEffcet(kPageSound);
    delegate_->changeTheIndex(this);
}
