#pragma once
// One earlier test in the history: time and coupon state on one line, the
// place below, then the grade's picture and styled text.
#include <memory>

class SpeedTestHistoryRsp_Test;
#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform

class NetTestHistoryCell : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "NetTestHistoryCell";
    NetTestHistoryCell();
    const char* className() const override { return "NetTestHistoryCell"; }

    void updateCellData(const SpeedTestHistoryRsp_Test& entry);
    void layoutSubviews() override;

    // The place shown for an entry: its "position", or the unknown-place text.
    static std::string addressText(const SpeedTestHistoryRsp_Test& entry);
    // The address label's height at a row width.
    static double addressHeight(const std::string& address, double rowWidth);

    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::Label>& couponStateLabel() const { return couponStateLabel_; }
    const std::shared_ptr<platform::Label>& addressLabel() const { return addressLabel_; }
    const std::shared_ptr<platform::ImageView>& resultImageView() const { return resultImageView_; }
    const std::shared_ptr<platform::Label>& resultLabel() const { return resultLabel_; }

private:
    std::shared_ptr<platform::View> topLine_, bottomLine_, separatorView_;
    std::shared_ptr<platform::Label> timeLabel_, couponStateLabel_, addressLabel_, resultLabel_;
    std::shared_ptr<platform::ImageView> resultImageView_;
};
