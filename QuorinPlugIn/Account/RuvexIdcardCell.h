#pragma once
// The identity-card row of the photo upload: the card's front and back as
// two buttons showing their pictures; tells its delegate which one was
// tapped. Layout from the interface file of its name.
#include <memory>

#include "QuorinPlugIn/core/RuvexIdcardCellModel.h"
#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Button;
class Control;
class TableView;
}  // namespace platform

class RuvexIdcardCell;

class RuvexIdcardCellDelegate {
public:
    virtual ~RuvexIdcardCellDelegate() = default;
    // 1 the front, 2 the back.
    virtual void idcardCellDidClickIDButton(RuvexIdcardCell&, long) {}
};

class RuvexIdcardCell : public platform::TableViewCell, public platform::InterfaceBindable {
public:
    static constexpr const char* kClassName = "RuvexIdcardCell";
    RuvexIdcardCell() : platform::TableViewCell(platform::TableViewCellStyle::Default, kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void awakeFromNib() override;

    static std::shared_ptr<RuvexIdcardCell> tableViewCellWithTableView(platform::TableView& table);
    static std::shared_ptr<RuvexIdcardCell> tableVieCellWithModelTableView(const RuvexIdcardCellModel& model,
                                                                           platform::TableView& table);

    std::shared_ptr<platform::Button> frontIDButton() const { return frontIDButton_.lock(); }
    std::shared_ptr<platform::Button> blackIDbutton() const { return blackIDbutton_.lock(); }
    void setDelegate(std::weak_ptr<RuvexIdcardCellDelegate> d) { delegate_ = std::move(d); }
    const RuvexIdcardCellModel& idcardCellModel() const { return model_; }
    void setIdcardCellModel(const RuvexIdcardCellModel& model);

    void clickFrontIDButton(platform::Control&) { processClickIdButton(1); }
    void clickBlackIDbutton(platform::Control&) { processClickIdButton(2); }
    void processClickIdButton(long index);

    // Shared with the whole-picture row.
    static void prepareCell(platform::TableViewCell& cell);
    // The picture as the button's image; without one the placeholder stays.
    static void showPictureOnButton(const std::shared_ptr<platform::Button>& button,
                                    const std::shared_ptr<platform::Image>& image);

private:
    std::weak_ptr<platform::Button> frontIDButton_, blackIDbutton_;
    std::weak_ptr<RuvexIdcardCellDelegate> delegate_;
    RuvexIdcardCellModel model_;
};

