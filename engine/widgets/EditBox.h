#pragma once
#include <string>

#include "engine/core/Layer.h"
#include "engine/input/TextInput.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/EditBoxDelegate.h"
#include "engine/widgets/Scale9Sprite.h"

namespace eng {

// A one-line text field on a stretched background. A tap on it starts editing (typed text
// arrives through TextInput, from the platform's text input and input method); a tap
// elsewhere, Return, or closeKeyboard() ends it. The text is UTF-8: the maximum length
// counts letters as a reader sees them (graphemes) and limits only what is typed, a
// letter is never cut in half, control characters and damaged UTF-8 are refused, and
// Backspace deletes one whole letter, its marks with it. The place-holder shows
// while the text is empty. Touch: priority 0, swallowing (settable).
class EditBox : public Layer, public TextInputDelegate {
public:
    enum class KeyboardReturnType { Default, Done, Send, Search, Go };

    // `background` may be null. The box is `size` points large; anchor (0.5, 0.5).
    static EditBox* create(const Size& size, Scale9Sprite* background);
    virtual bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background);
    ~EditBox() override;

    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeHolder_; }
    // Letters typed at most; 0 or less means no limit. A longer text already there, or
    // given by setText, is kept as it is: typing adds nothing to it.
    void setMaxLength(int maxLength);
    int getMaxLength() const { return maxLength_; }
    void setReturnType(KeyboardReturnType t) { returnType_ = t; }
    KeyboardReturnType getReturnType() const { return returnType_; }
    void setFont(const std::string& name, float size);
    void setFontColor(const Color3B& c);
    const Color3B& getFontColor() const { return fontColor_; }
    void setPlaceholderFontColor(const Color3B& c);
    void setDelegate(EditBoxDelegate* d) { delegate_ = d; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const { return editing_; }
    // What the label shows: the text and any input-method composition, or the place-holder.
    std::string getDisplayedText() const;
    LabelTTF* getLabel() const { return label_.get(); }

    // --- TextInputDelegate ---
    void insertText(const std::string& utf8) override;
    void deleteBackward() override;
    void keyboardReturn() override;
    // The input method's text still being composed; shown after the text, not yet part of
    // it. An empty string ends the composition.
    void setComposition(const std::string& utf8) override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onExit() override;
    void setContentSize(const Size& size) override;

protected:
    EditBox() = default;
    void refreshLabel();
    bool containsTouch(const Touch* touch) const;

    RefPtr<Scale9Sprite> background_;
    RefPtr<LabelTTF> label_;
    std::string text_;
    std::string composition_;
    std::string placeHolder_;
    int maxLength_ = 0;
    KeyboardReturnType returnType_ = KeyboardReturnType::Default;
    Color3B fontColor_ = Color3B::white();
    Color3B placeholderColor_{170, 170, 170};
    std::string fontName_ = "Arial";
    float fontSize_ = 15;
    EditBoxDelegate* delegate_ = nullptr;
    bool editing_ = false;
};

}  // namespace eng
