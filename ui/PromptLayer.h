#pragma once
#include <string>

#include "ui/DialogLayer.h"

// A one-button notice: a level requirement ("You need to be level %d") or any text, with
// an OK button that closes it.
class PromptLayer : public DialogLayer {
public:
    static PromptLayer* create(int level);
    static PromptLayer* create(const std::string& text);
    static PromptLayer* create(const char* text) { return create(std::string(text)); }
    virtual bool initWithLevel(int level);
    virtual bool initWithString(const std::string& text);

protected:
    PromptLayer() = default;

private:
    bool addTextAndButton(eng::Node* background, const std::string& text);
};
