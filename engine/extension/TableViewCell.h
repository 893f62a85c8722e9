#pragma once
// One row of a table view; the table places it and reuses it.
#include "engine/2d/Node.h"
#include "engine/base/Macros.h"

namespace cocos2d::extension {

class TableViewCell : public Node {
public:
    CREATE_FUNC(TableViewCell)
    long getIdx() const { return idx_; }
    void setIdx(long idx) { idx_ = idx; }
    // Forgets its row (it waits in the table's reuse queue).
    void reset() { idx_ = -1; }
    const char* getClassName() const override { return "TableViewCell"; }

    TableViewCell() = default;

private:
    long idx_ = -1;
};

}  // namespace cocos2d::extension
