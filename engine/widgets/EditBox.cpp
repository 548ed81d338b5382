/*
 * Holds the committed text, the input method's unfinished composition and the editing flag, and
 * shows them through one label. A touch lifted inside the box attaches it to TextInput, whose
 * insert, delete, return and composition calls are ignored unless `editing_` is set. Changes to
 * the displayed text or its colour pass through refreshLabel(), which chooses between text and
 * place-holder. The delegate hears of typed changes and of editing starting and ending, but not of
 * setText().
 */
#include "engine/widgets/EditBox.h"

#include "engine/input/Touch.h"
#include "engine/text/Graphemes.h"
#include "engine/text/Utf8.h"

namespace eng {

namespace {
// Points kept free on the left and right of the label: a box 200 wide gives a label 190 wide.
constexpr float kPadding = 5;
}

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
    auto* e = new EditBox();
    return finishCreate(e, e->initWithSizeAndBackgroundSprite(size, background));
}

// Detaches directly rather than through closeKeyboard(), so the delegate gets no call about a box
// that is being destroyed.
EditBox::~EditBox() { TextInput::getInstance().detach(this); }

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background) {
    if (!Layer::init()) return false;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    background_ = background;
    if (background) addChild(background, -1);
    // A missing font leaves the box working without a visible text (the label logs it).
    label_ = LabelTTF::create("", fontName_, fontSize_, {size.width - 2 * kPadding, size.height}, TextHAlignment::Left,
                              TextVAlignment::Center);
    if (label_) {
        label_->setAnchorPoint({0, 0});
        addChild(label_.get(), 1);
    }
    // Comes after the children are made, because this call places the background and the label.
    setContentSize(size);
    setTouchEnabled(true);
    refreshLabel();
    return true;
}

// Also keeps the parts fitted. The background is centred on its middle anchor, while the label,
// anchored at its bottom-left, is shifted right by the padding. Either part may be null.
void EditBox::setContentSize(const Size& size) {
    Layer::setContentSize(size);
    if (background_) {
        background_->setPreferredSize(size);
        background_->setPosition(size.width / 2, size.height / 2);
    }
    if (label_) {
        label_->setDimensions({size.width - 2 * kPadding, size.height});
        label_->setPosition(kPadding, 0);
    }
}

void EditBox::setText(const std::string& text) {
    // The limit is for what is typed: a text the program hands over is kept whole.
    std::string accepted;
    // Control characters are dropped here. Invalid UTF-8 is refused whole, which leaves `accepted`
    // empty and so clears the box.
    utf8::insertLimited(accepted, text, 0);
    if (accepted == text_) return;
    text_ = std::move(accepted);
    refreshLabel();
}

void EditBox::setPlaceHolder(const std::string& text) {
    placeHolder_ = text;
    refreshLabel();
}

void EditBox::setMaxLength(int maxLength) { maxLength_ = maxLength; }

void EditBox::setFont(const std::string& name, float size) {
    fontName_ = name;
    fontSize_ = size;
    if (label_) {
        label_->setFontName(name);
        label_->setFontSize(size);
    }
}

void EditBox::setFontColor(const Color3B& c) {
    fontColor_ = c;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(const Color3B& c) {
    placeholderColor_ = c;
    refreshLabel();
}

std::string EditBox::getDisplayedText() const {
    if (text_.empty() && composition_.empty()) return placeHolder_;
    return text_ + composition_;
}

void EditBox::refreshLabel() {
    if (!label_) return;
    bool showingPlaceHolder = text_.empty() && composition_.empty();
    label_->setString(getDisplayedText());
    label_->setColor(showingPlaceHolder ? placeholderColor_ : fontColor_);
}

void EditBox::openKeyboard() {
    if (editing_) return;
    editing_ = true;
    TextInput::getInstance().attach(this);
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::closeKeyboard() {
    if (!editing_) return;
    // Cleared before any outside call, so a nested closeKeyboard() returns at once. An unfinished
    // composition is discarded, not added to the text.
    editing_ = false;
    composition_.clear();
    TextInput::getInstance().detach(this);
    refreshLabel();
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

void EditBox::insertText(const std::string& utf8) {
    if (!editing_) return;
    // The arriving text takes the composition's place: with "ab" typed and "n" being composed,
    // inserting "ñ" gives "abñ".
    composition_.clear();
    // Return keys arrive as text on some platforms.
    if (utf8 == "\n" || utf8 == "\r") {
        keyboardReturn();
        return;
    }
    if (!graphemes::insertLimited(text_, utf8, maxLength_)) {
        // Nothing was added, but the composition cleared above must still vanish from the label.
        refreshLabel();
        return;
    }
    refreshLabel();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::deleteBackward() {
    if (!editing_) return;
    // While composing, Backspace shortens only the composition, by one code point. The text is
    // unchanged, so the delegate is not told.
    if (!composition_.empty()) {
        utf8::popBack(composition_);
        refreshLabel();
        return;
    }
    if (!graphemes::popBack(text_)) return;
    refreshLabel();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::keyboardReturn() {
    if (!editing_) return;
    // Closing first means the delegate hears editBoxEditingDidEnd before editBoxReturn.
    closeKeyboard();
    if (delegate_) delegate_->editBoxReturn(this);
}

void EditBox::setComposition(const std::string& utf8) {
    if (!editing_) return;
    std::string shown;
    // Each call replaces the whole composition. No length limit applies until the text is
    // inserted.
    utf8::insertLimited(shown, utf8, 0);
    composition_ = std::move(shown);
    refreshLabel();
}

bool EditBox::containsTouch(const Touch* touch) const {
    Vec2 p = convertTouchToNodeSpace(touch);
    return p.x >= 0 && p.y >= 0 && p.x <= contentSize_.width && p.y <= contentSize_.height;
}

bool EditBox::onTouchBegan(Touch* touch) {
    if (!isVisible()) return false;
    // Only claims the touch; the keyboard opens in onTouchEnded() if the finger is still inside.
    if (containsTouch(touch)) return true;
    // A touch elsewhere ends editing but is left to whoever it is for.
    closeKeyboard();
    return false;
}

void EditBox::onTouchEnded(Touch* touch) {
    if (containsTouch(touch)) openKeyboard();
}

void EditBox::onExit() {
    // Ends editing when the box leaves the scene, so TextInput does not keep feeding it.
    closeKeyboard();
    Layer::onExit();
}

}  // namespace eng
