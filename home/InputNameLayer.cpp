/*
 * Builds the name editor and decides what becomes of the typed text. Edit box callbacks, OK and
 * close all copy the box into typed_, while edited_ records that the text changed at least once
 * while this dialog was listening. OK and close then test typed_ against the stored name and
 * either store it, show the empty-name prompt or just close. The prompt reports back through
 * dialogLayerClosed, which returns the player to typing.
 */
#include "home/InputNameLayer.h"

#include <new>

#include "data/DataManager.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/Scale9Sprite.h"
#include "ui/CustomLabel.h"
#include "ui/DialogChrome.h"
#include "ui/DialogMenu.h"
#include "ui/PromptLayer.h"
#include "ui/ScaleSpriteMenuItem.h"

namespace {

// Yields the first child of the menu that addButton returns, or null when the menu is missing,
// empty or starts with another kind of node.
ScaleSpriteMenuItem* itemOf(DialogMenu* menu) {
    return menu && !menu->getChildren().empty() ? dynamic_cast<ScaleSpriteMenuItem*>(menu->getChildren().front())
                                                : nullptr;
}

}  // namespace

InputNameLayer* InputNameLayer::create(const std::string& name) {
    auto* l = new (std::nothrow) InputNameLayer();
    return eng::finishCreate(l, l && l->initWithName(name));
}

bool InputNameLayer::initWithName(const std::string& name) {
    if (!DialogLayer::init()) return false;
    setDialogType(1);
    // Until the box is first read, getTypedText reports the opening name.
    typed_ = name;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    if (eng::LayerColor* shade = eng::LayerColor::create({0, 0, 0, 150})) addChild(shade, -1);
    eng::Sprite* bg = DialogChrome::addPicture(this, "ChangeAavtar_Bk.png", {win.width / 2, win.height / 2}, 0);
    if (!bg) return false;
    auto at = [bg](float fx, float fy) { return DialogChrome::at(bg, fx, fy); };
    closeItem_ =
        itemOf(DialogChrome::addButton(bg, "UIPowerUp_Close.png", at(0.931f, 0.885f), 2, [this] { closeButton(); }));
    DialogChrome::addLabel(bg, "Enter Your Name", 28, CustomLabel::AardvarkBold, at(0.5f, 0.875f), 2);
    okItem_ = itemOf(DialogChrome::addButton(bg, "ChangeAavtar_Ok.png", at(0.5f, 0.184f), 2, [this] { okButton(); }));
    if (!okItem_ || !closeItem_) return false;
    setDefaultItem(okItem_);

    eng::Scale9Sprite* frame = eng::Scale9Sprite::create("ChangeName_Bk.png");
    Edit_ = eng::EditBox::create({366.5f, 75.5f}, frame);
    if (!Edit_) return false;
    Edit_->setFont("Arial", 22);
    Edit_->setFontColor({255, 255, 255});
    Edit_->setMaxLength(kMaxNameLength);
    Edit_->setReturnType(eng::EditBox::KeyboardReturnType::Done);
    Edit_->setPlaceHolder(kPlaceHolder);
    Edit_->setText(name);
    // The delegate is attached after setText, so filling in the opening name cannot reach
    // editBoxTextChanged and count as an edit.
    Edit_->setDelegate(this);
    Edit_->setPosition(at(0.5f, 0.5f) + eng::Vec2(0, 10));
    bg->addChild(Edit_, 1);
    return true;
}

void InputNameLayer::onEnter() {
    DialogLayer::onEnter();
    // Edit_ needs no check here, since initWithName fails without a box.
    Edit_->openKeyboard();
}

// An empty string is blank too, as the search finds nothing in it. " Al" is not: the search stops
// at position 1.
bool InputNameLayer::isBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

void InputNameLayer::takeTypedText() { typed_ = Edit_->getText(); }

void InputNameLayer::editBoxEditingDidEnd(eng::EditBox*) { takeTypedText(); }

void InputNameLayer::editBoxReturn(eng::EditBox*) { takeTypedText(); }

void InputNameLayer::editBoxTextChanged(eng::EditBox*, const std::string&) { edited_ = true; }

void InputNameLayer::showEmptyPrompt() {
    Edit_->closeKeyboard();
    PromptLayer* prompt = PromptLayer::create(kEmptyNameText);
    if (!prompt) return;
    prompt->setDelegate(this);
    // The hint is hidden only once a prompt exists, because closing that prompt is what puts it
    // back.
    Edit_->setPlaceHolder(" ");
    prompt->showTheDialog();
}

void InputNameLayer::dialogLayerClosed(DialogLayer* dialog) {
    if (!dynamic_cast<PromptLayer*>(dialog)) return;
    Edit_->setPlaceHolder(kPlaceHolder);
    // The player came back to type a name: the box takes the keys again.
    if (!isClosing()) Edit_->openKeyboard();
}

// The name is set and saved before the delegate is told, so a delegate that rereads the player
// data finds the new name.
void InputNameLayer::storeName(const std::string& name) {
    DataManager* manager = DataManager::sharedDataManager();
    manager->getMyData()->setUserName(name);
    manager->saveDatas();
    if (DialogLayerDelegate* d = getDelegate()) d->gameDataChanged(this);
}

// Stores only a name that was edited and differs from the stored one. Typing a letter and deleting
// it again sets edited_ but leaves the texts equal, so nothing is saved and the dialog simply
// closes.
void InputNameLayer::okButton() {
    if (isClosing()) return;
    takeTypedText();
    if (isBlank(typed_)) {
        showEmptyPrompt();
        return;
    }
    // A name the player did not touch stays exactly as stored.
    if (edited_ && typed_ != DataManager::sharedDataManager()->getMyData()->getUserName()) storeName(typed_);
    closeLayer();
}

// With no stored name, a typed "Ann" is stored and a blank box brings the prompt. With "Bob"
// stored, the dialog closes and "Bob" stays, whatever the box holds.
void InputNameLayer::closeButton() {
    if (isClosing()) return;
    takeTypedText();
    const std::string& stored = DataManager::sharedDataManager()->getMyData()->getUserName();
    if (isBlank(typed_) && stored.empty()) {
        showEmptyPrompt();
        return;
    }
    // A stored name is only ever replaced through OK.
    if (!isBlank(typed_) && stored.empty()) storeName(typed_);
    closeLayer();
}
