#include "QuorinPlugIn/checkout/SelectEcouponViewController.h"

#include "QuorinPlugIn/base/BaseNavView.h"
#include "QuorinPlugIn/checkout/SelectEcouponCell.h"
#include "QuorinPlugIn/checkout/SelectEcouponHeader.h"
#include "QuorinPlugIn/checkout/SelectEcouponOKCell.h"
#include "QuorinPlugIn/core/EcouponData.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

namespace {

std::vector<std::shared_ptr<platform::View>> loadCellFile() {
    return platform::InterfaceFile::loadNibNamedOwner("SelectEcouponCell", nullptr,
                                                      platform::Bundle::named(RuvexBaseViewController::kBundle));
}

}  // namespace

void SelectEcouponViewController::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("tvSelectEcoupon", tvSelectEcoupon_);
}

void SelectEcouponViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    navigationItem()->setHidesBackButton(true);  // left by OK only
    aSelectEcouponHeader_ = platform::InterfaceFile::lastObject<SelectEcouponHeader>(
        platform::InterfaceFile::loadNibNamedOwner("SelectEcouponHeader", self(), platform::Bundle::named(kBundle)),
        "SelectEcouponHeader");
    std::uint64_t total = 0;
    for (const auto& coupon : maEcoupons_) total += coupon->nAmount;
    if (auto label = aSelectEcouponHeader_->lblTotalAmount()) label->setText(FormatAmount(total) + "元");
    if (auto label = aSelectEcouponHeader_->lblTotalCount()) label->setText(std::to_string(maEcoupons_.size()) + "个");
    if (auto table = tvSelectEcoupon()) {
        auto page = std::static_pointer_cast<SelectEcouponViewController>(self());
        table->setTableHeaderView(aSelectEcouponHeader_);
        table->setDataSource(std::weak_ptr<platform::TableViewDataSource>(page));
        table->setDelegate(std::weak_ptr<platform::TableViewDelegate>(page));
    }
    showChecked();
}

std::uint64_t SelectEcouponViewController::amountChecked() const {
    std::uint64_t sum = 0;
    for (const auto& coupon : maEcoupons_)
        if (coupon->bChecked) sum += coupon->nAmount;
    return sum;
}

std::size_t SelectEcouponViewController::countChecked() const {
    std::size_t n = 0;
    for (const auto& coupon : maEcoupons_) n += coupon->bChecked ? 1 : 0;
    return n;
}

void SelectEcouponViewController::showChecked() {
    if (!aSelectEcouponHeader_) return;
    if (auto label = aSelectEcouponHeader_->lblAmountChecked()) label->setText(FormatAmount(amountChecked()) + "元");
    if (auto label = aSelectEcouponHeader_->lblCountChecked()) label->setText(std::to_string(countChecked()) + "个");
}

const std::vector<std::shared_ptr<platform::View>>& SelectEcouponViewController::cellObjects() {
    if (arCells_.empty()) arCells_ = loadCellFile();
    return arCells_;
}

double SelectEcouponViewController::tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath& path) {
    const auto& objects = cellObjects();
    const std::size_t which = std::size_t(path.row) < maEcoupons_.size() ? 0 : 1;
    return which < objects.size() ? objects[which]->frame().height() : 44;
}

platform::TableViewCellPtr SelectEcouponViewController::tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                                                      const platform::IndexPath& path) {
    if (std::size_t(path.row) < maEcoupons_.size()) {
        const auto& coupon = maEcoupons_[std::size_t(path.row)];
        auto cell = std::dynamic_pointer_cast<SelectEcouponCell>(table.dequeueReusableCellWithIdentifier("SelectEcouponCell"));
        if (!cell) cell = platform::InterfaceFile::firstObject<SelectEcouponCell>(loadCellFile(), "SelectEcouponCell");
        if (auto label = cell->lblAmount()) label->setText(FormatAmount(coupon->nAmount) + "元");
        if (auto label = cell->lblName()) label->setText(coupon->strName);
        if (auto label = cell->lblValidDate()) label->setText("剩余有效期:" + coupon->strValidDateConverted + "天");
        if (auto check = cell->ivCheck()) check->setHighlighted(coupon->bChecked);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<SelectEcouponOKCell>(table.dequeueReusableCellWithIdentifier("SelectEcouponOKCell"));
    if (!cell) {
        auto objects = loadCellFile();
        cell = objects.size() > 1 ? std::dynamic_pointer_cast<SelectEcouponOKCell>(objects[1]) : nullptr;
        if (!cell) cell = std::make_shared<SelectEcouponOKCell>();
        if (auto ok = cell->btnOK()) {
            std::weak_ptr<SelectEcouponViewController> weak = std::static_pointer_cast<SelectEcouponViewController>(self());
            ok->addTargetActionForControlEvents(
                [weak](platform::Control&) {
                    if (auto page = weak.lock()) page->OKAction();
                },
                platform::ControlEventTouchUpInside);
        }
    }
    return cell;
}

void SelectEcouponViewController::tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                                                   const platform::IndexPath& path) {
    if (std::size_t(path.row) >= maEcoupons_.size()) return;
    auto& coupon = maEcoupons_[std::size_t(path.row)];
    coupon->bChecked = !coupon->bChecked;
    if (auto cell = std::dynamic_pointer_cast<SelectEcouponCell>(table.cellForRowAtIndexPath(path)))
        if (auto check = cell->ivCheck()) check->setHighlighted(coupon->bChecked);
    showChecked();
}

void SelectEcouponViewController::OKAction() {
    auto keep = self();
    // The ticked sum goes in fen, as every amount of the plug-in (not the
    // whole-yuan part of the label).
    if (auto delegate = delegate_.lock()) delegate->SelectEcouponTapOKAmountChecked(*this, amountChecked());
    RemoveCommonNav();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

namespace {
const platform::RegisterViewController<SelectEcouponViewController> registeredSelectEcouponViewController(
    SelectEcouponViewController::kClassName);
}
