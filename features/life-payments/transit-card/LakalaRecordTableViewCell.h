#pragma once
// One row of the wristband's transaction records: its number, kind and
// amount, and date and time. The labels are placed once, from the frame the
// cell is made with.
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
}

class LakalaRecordTableViewCell : public platform::TableViewCell {
public:
    static constexpr const char* kIdentifier = "LakalaRecordTableViewCell";

    LakalaRecordTableViewCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);
    const char* className() const override { return "LakalaRecordTableViewCell"; }

    const std::shared_ptr<platform::Label>& numberLabel() const { return numberLabel_; }
    const std::shared_ptr<platform::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }

private:
    std::shared_ptr<platform::Label> numberLabel_, contentLabel_, timeLabel_;
};
