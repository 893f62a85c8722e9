#pragma once
// An account row of the pay-type choice page. Its layout comes from the interface file of
// its name; the list that shows it fills the outlets.
#include <memory>
#include <string>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Button;
class Label;
class LayoutConstraint;
}  // namespace platform

class RuvexZendalPayCell : public platform::TableViewCell, public platform::InterfaceBindable {
public:
    RuvexZendalPayCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, "RuvexZendalPayCell") {}
    const char* className() const override { return "RuvexZendalPayCell"; }
    void declareConnections(platform::InterfaceConnections& c) override;

    std::shared_ptr<platform::Label> lblZendalPay() const { return lblZendalPay_.lock(); }
    std::shared_ptr<platform::LayoutConstraint> constraintZendalpayWidth() const { return constraintZendalpayWidth_.lock(); }
    std::shared_ptr<platform::Label> lblSubhead() const { return lblSubhead_.lock(); }
    std::shared_ptr<platform::Button> btnRecommend() const { return btnRecommend_.lock(); }

    // The title and the width of its label: `width`, or what the title needs
    // where that is more, up to the recommendation mark.
    void setTitle(const std::string& title, double width);

private:
    std::weak_ptr<platform::Label> lblZendalPay_;
    std::weak_ptr<platform::LayoutConstraint> constraintZendalpayWidth_;
    std::weak_ptr<platform::Label> lblSubhead_;
    std::weak_ptr<platform::Button> btnRecommend_;
};
