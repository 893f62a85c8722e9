#pragma once
// A row of the reset-way list: the way's text and the divider under the last row.
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
}

class ResetPayPWCell : public platform::TableViewCell, public platform::InterfaceBindable {
public:
    static constexpr const char* kClassName = "ResetPayPWCell";
    ResetPayPWCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;

    std::shared_ptr<platform::Label> lblText() const { return lblText_.lock(); }
    std::shared_ptr<platform::View> bottomDividerUIView() const { return bottomDividerUIView_.lock(); }

private:
    std::weak_ptr<platform::Label> lblText_;
    std::weak_ptr<platform::View> bottomDividerUIView_;
};

// The list's section header: a plain view from its interface file.
class ResetPayPWHeaderView : public platform::View {
public:
    static constexpr const char* kClassName = "ResetPayPWHeaderView";
    const char* className() const override { return kClassName; }
};
