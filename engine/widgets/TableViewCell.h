#pragma once
#include <climits>

#include "engine/core/Node.h"

namespace eng {

// A row (or column) of a table view. The table sets its index when it places it and resets
// it when the cell goes back to the reuse pool.
class TableViewCell : public Node {
public:
    static constexpr unsigned kInvalidIndex = UINT_MAX;
    ENG_CREATE_FUNC(TableViewCell)

    unsigned getIdx() const { return idx_; }
    void setIdx(unsigned i) { idx_ = i; }
    // Called when the cell goes back to the reuse pool.
    virtual void reset() { idx_ = kInvalidIndex; }

private:
    unsigned idx_ = kInvalidIndex;
};

}  // namespace eng
