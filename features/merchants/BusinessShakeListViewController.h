#pragma once
// The shops a merchant shake found: picture, name, stars, distance, address,
// phone and offers per row; a row opens the shop's page. The shake screen
// hands over its own list, so both screens share it.
#include <memory>
#include <vector>

#include "messages/rewards/GetMerchantShakeWhitUserProperty.pb.h"
#include "shell/PelixBaseViewController.h"
#include "platform/ui/TableView.h"

// A shop as the shake's reply gives it.
using ShakeShop = GetMerchantShakeWhitUserProperty::Reply::ShopList;
using ShakeShops = std::vector<ShakeShop>;

class BusinessShakeListViewController : public PelixBaseViewController,
                                        public platform::TableViewDataSource,
                                        public platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "BusinessShakeListViewController";
    // Tags of a row's views.
    enum : long {
        kPictureTag = 1, kNameTag = 2, kStarTag = 3, kDistanceTag = 6, kAddressTag = 7, kPhoneTag = 8,
        kAddressCaptionTag = 9, kBandTag = 13, kDiscountBadgeTag = 14, kDiscountTag = 15, kWipedBadgeTag = 16,
        kWipedTag = 17, kShopLinkTag = 18,
    };

    const char* className() const override { return kClassName; }
    void viewDidLoad() override;

    void setProductArray(std::shared_ptr<ShakeShops> shops) { productArray_ = std::move(shops); }
    const std::shared_ptr<ShakeShops>& productArray() const { return productArray_; }
    const std::shared_ptr<platform::TableView>& mTableview() const { return mTableview_; }

    long tableViewNumberOfRowsInSection(platform::TableView& table, long section) override;
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                              const platform::IndexPath& path) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;

    // Fills a row made by `makeRow` from a shop entry; the row's height.
    double fillRow(platform::TableViewCell& row, const ShakeShop& shop) const;
    platform::TableViewCellPtr makeRow() const;

private:
    const ShakeShop& shop(long row) const;

    std::shared_ptr<platform::TableView> mTableview_;
    std::shared_ptr<ShakeShops> productArray_ = std::make_shared<ShakeShops>();
    platform::TableViewCellPtr measuringRow_;
};
