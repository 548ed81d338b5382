#pragma once
#include <functional>
#include <string>

namespace eng {

// Receives typed text while attached (an edit box being edited).
class TextInputDelegate {
public:
    virtual ~TextInputDelegate() = default;
    // UTF-8 text as the platform composed it (one key may give several characters).
    virtual void insertText(const std::string& utf8) {}
    virtual void deleteBackward() {}
    // Return or Enter.
    virtual void keyboardReturn() {}
    // The input method's text still being composed (not yet typed); empty when the
    // composition ends, just before its result arrives through insertText().
    virtual void setComposition(const std::string& utf8) {}
};

// The one place typed text arrives. An edit box attaches itself when editing starts and
// detaches when it ends; the window backend installs hooks that switch the platform's text
// input on and off, and feeds the events in. Tests feed them directly.
class TextInput {
public:
    static TextInput& getInstance();

    // Replaces any attached delegate.
    void attach(TextInputDelegate* delegate);
    // Detaches only if `delegate` is the attached one.
    void detach(TextInputDelegate* delegate);
    TextInputDelegate* getDelegate() const { return delegate_; }
    bool isActive() const { return delegate_ != nullptr; }

    void setPlatformHooks(std::function<void()> start, std::function<void()> stop);

    // Entry points for backends and tests; ignored while nothing is attached.
    void insertText(const std::string& utf8);
    void deleteBackward();
    void keyboardReturn();
    void setComposition(const std::string& utf8);

private:
    TextInput() = default;
    TextInputDelegate* delegate_ = nullptr;
    std::function<void()> start_, stop_;
};

}  // namespace eng
