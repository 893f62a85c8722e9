#include "QuorinPlugIn/Account/RuvexIdcardWholeCell.h"

#include "QuorinPlugIn/Account/RuvexIdcardCell.h"
#include "QuorinPlugIn/base/BundleNib.h"
#include "QuorinPlugIn/base/WeakAction.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"

void RuvexIdcardWholeCell::declareConnections(platform::InterfaceConnections& c) { c.outlet("wholeBtn", wholeBtn_); }

void RuvexIdcardWholeCell::awakeFromNib() {
    RuvexIdcardCell::prepareCell(*this);
    if (auto b = wholeBtn())
        b->addTargetActionForControlEvents(weakControlAction(this, &RuvexIdcardWholeCell::clickWholeBtn),
                                           platform::ControlEventTouchUpInside);
}

std::shared_ptr<RuvexIdcardWholeCell> RuvexIdcardWholeCell::tableViewCellWithTableView(platform::TableView& table) {
    return dequeueOrLoadCell<RuvexIdcardWholeCell>(table, kClassName);
}

std::shared_ptr<RuvexIdcardWholeCell> RuvexIdcardWholeCell::tableVieCellWithModelTableView(
    std::shared_ptr<platform::Image> image, platform::TableView& table) {
    auto cell = tableViewCellWithTableView(table);
    cell->setWholeImage(std::move(image));
    return cell;
}

void RuvexIdcardWholeCell::setWholeImage(std::shared_ptr<platform::Image> image) {
    wholeImage_ = std::move(image);
    RuvexIdcardCell::showPictureOnButton(wholeBtn(), wholeImage_);
}

void RuvexIdcardWholeCell::clickWholeBtn(platform::Control&) {
    if (auto d = delegate_.lock()) d->idcardWholeCelldidClickIDButton(*this);
}

namespace {
const platform::RegisterView<RuvexIdcardWholeCell> registeredRuvexIdcardWholeCell(RuvexIdcardWholeCell::kClassName);
}
