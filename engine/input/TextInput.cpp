/*
 * Routes typed text to at most one attached delegate, held as a plain pointer that must be
 * detached before it dies. The start and stop hooks run only when input goes between having no
 * delegate and having one.
 */
#include "engine/input/TextInput.h"

#include "engine/core/ResetRegistry.h"

namespace eng {

TextInput& TextInput::getInstance() {
    static TextInput* input = [] {
        auto* made = new TextInput();  // lives for the whole run
        ResetRegistry::join("TextInput", [] { getInstance().attach(nullptr); });
        return made;
    }();
    return *input;
}

void TextInput::attach(TextInputDelegate* delegate) {
    // Replacing one delegate with another runs neither hook, so platform input stays on across the
    // change.
    bool wasActive = delegate_ != nullptr;
    delegate_ = delegate;
    if (delegate_ && !wasActive && start_) start_();
    if (!delegate_ && wasActive && stop_) stop_();
}

void TextInput::detach(TextInputDelegate* delegate) {
    // A box that was already replaced may detach late; that must not cut off its successor.
    if (delegate_ != delegate || !delegate_) return;
    delegate_ = nullptr;
    if (stop_) stop_();
}

void TextInput::setPlatformHooks(std::function<void()> start, std::function<void()> stop) {
    start_ = std::move(start);
    stop_ = std::move(stop);
}

void TextInput::insertText(const std::string& utf8) {
    if (delegate_ && !utf8.empty()) delegate_->insertText(utf8);
}

void TextInput::deleteBackward() {
    if (delegate_) delegate_->deleteBackward();
}

void TextInput::keyboardReturn() {
    if (delegate_) delegate_->keyboardReturn();
}

// Unlike insertText, an empty string is passed on: it is how a composition ends.
void TextInput::setComposition(const std::string& utf8) {
    if (delegate_) delegate_->setComposition(utf8);
}

}  // namespace eng
