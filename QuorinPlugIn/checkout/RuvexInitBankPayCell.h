#pragma once
// A bank-card row of the pay-type choice page. Its layout comes from the interface file of
// its name; the list that shows it fills the outlets.
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform

class RuvexInitBankPayCell : public platform::TableViewCell, public platform::InterfaceBindable {
public:
    RuvexInitBankPayCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, "RuvexInitBankPayCell") {}
    const char* className() const override { return "RuvexInitBankPayCell"; }
    void declareConnections(platform::InterfaceConnections& c) override;

    std::shared_ptr<platform::ImageView> imageBankIcon() const { return imageBankIcon_.lock(); }
    std::shared_ptr<platform::Label> lblBankCard() const { return lblBankCard_.lock(); }
    std::shared_ptr<platform::Label> lblText() const { return lblText_.lock(); }
    std::shared_ptr<platform::ImageView> imageViewAllow() const { return imageViewAllow_.lock(); }

private:
    std::weak_ptr<platform::ImageView> imageBankIcon_;
    std::weak_ptr<platform::Label> lblBankCard_;
    std::weak_ptr<platform::Label> lblText_;
    std::weak_ptr<platform::ImageView> imageViewAllow_;
};
