#pragma once
// The e-coupon picker: any number of coupons ticked from a list, the header
// with the totals of all and of the ticked ones, and the OK row that hands
// the ticked sum to the delegate and closes the page. The ticks are made in
// the opener's own coupon records.
#include <cstdint>
#include <memory>
#include <vector>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "platform/ui/TableView.h"

struct EcouponData;
class SelectEcouponHeader;
class SelectEcouponViewController;

class SelectEcouponViewControllerDelegate {
public:
    virtual ~SelectEcouponViewControllerDelegate() = default;
    // The ticked sum in fen.
    virtual void SelectEcouponTapOKAmountChecked(SelectEcouponViewController&, std::uint64_t) {}
};

class SelectEcouponViewController : public RuvexBaseViewController,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "SelectEcouponViewController";
    SelectEcouponViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;

    void setMaEcoupons(std::vector<std::shared_ptr<EcouponData>> coupons) { maEcoupons_ = std::move(coupons); }
    const std::vector<std::shared_ptr<EcouponData>>& maEcoupons() const { return maEcoupons_; }
    // Held weakly: the opener holds the page.
    void setDelegate(std::weak_ptr<SelectEcouponViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<SelectEcouponHeader>& aSelectEcouponHeader() const { return aSelectEcouponHeader_; }
    std::shared_ptr<platform::TableView> tvSelectEcoupon() const { return tvSelectEcoupon_.lock(); }
    // The ticked coupons' sum (fen) and number.
    std::uint64_t amountChecked() const;
    std::size_t countChecked() const;

    void OKAction();

    long tableViewNumberOfRowsInSection(platform::TableView&, long) override { return long(maEcoupons_.size()) + 1; }
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                              const platform::IndexPath& path) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;

private:
    void showChecked();
    const std::vector<std::shared_ptr<platform::View>>& cellObjects();

    std::weak_ptr<platform::TableView> tvSelectEcoupon_;
    std::vector<std::shared_ptr<EcouponData>> maEcoupons_;
    std::shared_ptr<SelectEcouponHeader> aSelectEcouponHeader_;
    std::vector<std::shared_ptr<platform::View>> arCells_;
    std::weak_ptr<SelectEcouponViewControllerDelegate> delegate_;
};
