#pragma once
#include <string>

#include "engine/widgets/EditBoxDelegate.h"
#include "ui/DialogLayer.h"
#include "ui/DialogLayerDelegate.h"

namespace eng {
class EditBox;
}  // namespace eng
class PromptLayer;
class ScaleSpriteMenuItem;

// The name editor: an edit box taking at most 10 typed letters (letters as a reader counts
// them, marks and joined emoji included; typed through the keyboard and the input method;
// control characters refused), opened for typing as soon as the editor appears. The name
// it opens with is shown whole, however long. OK stores a name the player edited, saves at
// once and tells the delegate (the profile); an empty name, or one of spaces only, is
// refused with a prompt, after which typing goes on in the box, and the old name stays. The
// close button only ever fills in a name that was empty.
class InputNameLayer : public DialogLayer, public eng::EditBoxDelegate, public DialogLayerDelegate {
public:
    static constexpr int kMaxNameLength = 10;
    static constexpr const char* kPlaceHolder = "Tap Here";
    static constexpr const char* kEmptyNameText = "User name can not be empty!";

    static InputNameLayer* create(const std::string& name);
    virtual bool initWithName(const std::string& name);
    void onEnter() override;

    void okButton();
    void closeButton();

    void editBoxEditingDidEnd(eng::EditBox* box) override;
    void editBoxReturn(eng::EditBox* box) override;
    void editBoxTextChanged(eng::EditBox* box, const std::string& text) override;
    void dialogLayerClosed(DialogLayer* dialog) override;
    void gameDataChanged(DialogLayer*) override {}

    // Empty, or nothing but white space: no name.
    static bool isBlank(const std::string& text);

    eng::EditBox* getEdit() const { return Edit_; }
    const std::string& getTypedText() const { return typed_; }
    ScaleSpriteMenuItem* getOkItem() const { return okItem_; }
    ScaleSpriteMenuItem* getCloseItem() const { return closeItem_; }

protected:
    InputNameLayer() = default;

private:
    // The text in the box now, whether or not editing has ended.
    void takeTypedText();
    void showEmptyPrompt();
    // Stores a new name, saves and tells the delegate.
    void storeName(const std::string& name);

    std::string typed_;
    bool edited_ = false;
    // Children of this dialog.
    eng::EditBox* Edit_ = nullptr;
    ScaleSpriteMenuItem* okItem_ = nullptr;
    ScaleSpriteMenuItem* closeItem_ = nullptr;
};
