#include "QuorinPlugIn/Account/RuvexIdcardCell.h"

#include "QuorinPlugIn/base/BundleNib.h"
#include "QuorinPlugIn/base/WeakAction.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageView.h"

void RuvexIdcardCell::showPictureOnButton(const std::shared_ptr<platform::Button>& button,
                                          const std::shared_ptr<platform::Image>& image) {
    if (!button || !image) return;
    // A photo is larger than its slot: shown whole inside it, not over the screen.
    button->imageView()->setContentMode(platform::ContentMode::ScaleAspectFit);
    button->setImageForState(image);
}

void RuvexIdcardCell::prepareCell(platform::TableViewCell& cell) {
    cell.setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell.setBackgroundColor(platform::Color::clear());
}

void RuvexIdcardCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("frontIDButton", frontIDButton_);
    c.outlet("blackIDbutton", blackIDbutton_);
}

void RuvexIdcardCell::awakeFromNib() {
    prepareCell(*this);
    if (auto b = frontIDButton())
        b->addTargetActionForControlEvents(weakControlAction(this, &RuvexIdcardCell::clickFrontIDButton),
                                           platform::ControlEventTouchUpInside);
    if (auto b = blackIDbutton())
        b->addTargetActionForControlEvents(weakControlAction(this, &RuvexIdcardCell::clickBlackIDbutton),
                                           platform::ControlEventTouchUpInside);
}

std::shared_ptr<RuvexIdcardCell> RuvexIdcardCell::tableViewCellWithTableView(platform::TableView& table) {
    return dequeueOrLoadCell<RuvexIdcardCell>(table, kClassName);
}

std::shared_ptr<RuvexIdcardCell> RuvexIdcardCell::tableVieCellWithModelTableView(const RuvexIdcardCellModel& model,
                                                                                 platform::TableView& table) {
    auto cell = tableViewCellWithTableView(table);
    cell->setIdcardCellModel(model);
    return cell;
}

void RuvexIdcardCell::setIdcardCellModel(const RuvexIdcardCellModel& model) {
    model_ = model;
    showPictureOnButton(frontIDButton(), model_.IMGpositive);
    showPictureOnButton(blackIDbutton(), model_.IMGreverse);
}

void RuvexIdcardCell::processClickIdButton(long index) {
    if (auto d = delegate_.lock()) d->idcardCellDidClickIDButton(*this, index);
}

namespace {
const platform::RegisterView<RuvexIdcardCell> registeredRuvexIdcardCell(RuvexIdcardCell::kClassName);
}
