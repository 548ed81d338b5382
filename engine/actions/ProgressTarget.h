#pragma once

namespace eng {

// What ProgressTo and ProgressFromTo drive: a node that shows a percentage (0..100), such
// as a progress timer. Nodes that do not implement it ignore those actions.
class ProgressTarget {
public:
    virtual ~ProgressTarget() = default;
    virtual void setPercentage(float percentage) = 0;
    virtual float getPercentage() const = 0;
};

}  // namespace eng
