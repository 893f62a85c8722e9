#pragma once
// The whole-picture row of the identity-card upload: one button showing the
// picture; tells its delegate when tapped. Layout from the interface file of
// its name.
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Button;
class Control;
class Image;
class TableView;
}  // namespace platform

class RuvexIdcardWholeCell;

class RuvexIdcardWholeCellDelegate {
public:
    virtual ~RuvexIdcardWholeCellDelegate() = default;
    virtual void idcardWholeCelldidClickIDButton(RuvexIdcardWholeCell&) {}
};

class RuvexIdcardWholeCell : public platform::TableViewCell, public platform::InterfaceBindable {
public:
    static constexpr const char* kClassName = "RuvexIdcardWholeCell";
    RuvexIdcardWholeCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void awakeFromNib() override;

    static std::shared_ptr<RuvexIdcardWholeCell> tableViewCellWithTableView(platform::TableView& table);
    static std::shared_ptr<RuvexIdcardWholeCell> tableVieCellWithModelTableView(std::shared_ptr<platform::Image> image,
                                                                                platform::TableView& table);

    std::shared_ptr<platform::Button> wholeBtn() const { return wholeBtn_.lock(); }
    void setDelegate(std::weak_ptr<RuvexIdcardWholeCellDelegate> d) { delegate_ = std::move(d); }
    const std::shared_ptr<platform::Image>& wholeImage() const { return wholeImage_; }
    void setWholeImage(std::shared_ptr<platform::Image> image);

    void clickWholeBtn(platform::Control&);

private:
    std::weak_ptr<platform::Button> wholeBtn_;
    std::weak_ptr<RuvexIdcardWholeCellDelegate> delegate_;
    std::shared_ptr<platform::Image> wholeImage_;
};
