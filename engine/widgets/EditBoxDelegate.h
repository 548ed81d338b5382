#pragma once
#include <string>

namespace eng {

class EditBox;

// Hears an edit box's editing. Not owned by the box; clear it before the listener dies.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* box) {}
    virtual void editBoxEditingDidEnd(EditBox* box) {}
    virtual void editBoxTextChanged(EditBox* box, const std::string& text) {}
    // Return was pressed; editing has already ended.
    virtual void editBoxReturn(EditBox* box) = 0;
};

}  // namespace eng
