#pragma once
// One conversation card: a source text on "fbf3e6", a translation on white.
#include <memory>

#include "VemoriSDK/VMFrameTransDataObject.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
class TableView;
}  // namespace platform

class VMFrameMessageCell : public platform::TableViewCell {
public:
    static constexpr const char* kIdentifier = "messageCell";
    static std::shared_ptr<VMFrameMessageCell> messageCellWithTableView(platform::TableView& table);
    VMFrameMessageCell();
    const char* className() const override { return "VMFrameMessageCell"; }
    void setCellData(const std::shared_ptr<VMFrameTransDataObject>& entry);
    const std::shared_ptr<VMFrameTransDataObject>& cellData() const { return cellData_; }
    const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::Label>& contextLabel() const { return contextLabel_; }

private:
    std::shared_ptr<VMFrameTransDataObject> cellData_;
    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<platform::Label> contextLabel_;
};
