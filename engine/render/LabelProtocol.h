#pragma once
#include <string>

namespace eng {

// A node that shows a text; MenuItemLabel drives its label through it.
class LabelProtocol {
public:
    virtual ~LabelProtocol() = default;
    virtual void setString(const std::string& text) = 0;
    virtual const std::string& getString() const = 0;
};

}  // namespace eng
