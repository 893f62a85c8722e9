#pragma once
// A plain text row with a line under it.
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform

class BankListViewCell : public platform::TableViewCell, public platform::InterfaceBindable {
public:
    static constexpr const char* kClassName = "BankListViewCell";
    BankListViewCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;

    std::shared_ptr<platform::Label> lblText() const { return lblText_.lock(); }
    std::shared_ptr<platform::ImageView> ivLine() const { return ivLine_.lock(); }

private:
    std::weak_ptr<platform::Label> lblText_;
    std::weak_ptr<platform::ImageView> ivLine_;
};
