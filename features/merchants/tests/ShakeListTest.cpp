/*
 * Checks how the list of shaken shops fills its rows and which store pages a row may open. The
 * shop records are read into typed shops and given to the list before it is pushed, as the shake
 * screen would hand them over. Most checks then make and fill a row directly instead of asking the
 * table for one, and find its parts by their tags. The row's height comes back from the filling,
 * so layout and height are tested together.
 */
#include <gtest/gtest.h>

#include "shell/MyWebViewController.h"
#include "features/merchants/BusinessShakeListViewController.h"
#include "features/merchants/tests/ShakeTestSupport.h"
#include "messages/core/PlainJson.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

using namespace platform;
using merchanttest::localized;
using merchanttest::shop;
using List = BusinessShakeListViewController;

namespace {

class ShakeListTest : public merchanttest::ShakeTest {
protected:
    std::shared_ptr<List> showList(Value shops) {
        nav = MyNavigationController::create(std::make_shared<PelixBaseViewController>());
        window->setRootViewController(nav);
        settle();
        auto list = std::make_shared<List>();
        // The shops as the shake's reply gives them.
        auto read = std::make_shared<ShakeShops>();
        for (const auto& s : shops) read->push_back(messages::readPlainJson<ShakeShop>(s, messages::TextRule::AsSent));
        // Handed over before the push, so that the table has its shops when it first asks for the
        // number of rows.
        list->setProductArray(read);
        nav->pushViewControllerAnimated(list, false);
        settle();
        return list;
    }
    // Row `row` filled anew, and its height.
    std::pair<TableViewCellPtr, double> row(List& list, std::size_t index) {
        // A row made for each call carries nothing over from a shop shown before it, such as a
        // label left visible.
        auto cell = list.makeRow();
        // Filling lays out the row and returns the height it needs for this shop; the height is
        // not known before.
        const double h = list.fillRow(*cell, (*list.productArray())[index]);
        return {cell, h};
    }
    template <class T>
    static std::shared_ptr<T> part(const TableViewCellPtr& cell, long tag) {
        // Gives null when the tag is missing or belongs to a view of another type. The tests use
        // the result at once, so a wrong tag ends them here.
        return std::dynamic_pointer_cast<T>(cell->contentView()->viewWithTag(tag));
    }
    // The view must exist: a part that does not apply is hidden, not removed.
    static bool shown(const TableViewCellPtr& cell, long tag) { return !cell->contentView()->viewWithTag(tag)->isHidden(); }
};

TEST_F(ShakeListTest, StarsDistanceAndOffersOfEachRow) {
    // Stars are rounded to a whole picture, 3.5 to four and 3.4 to three, and a text that is no
    // number gives no picture. A distance that is no number leaves the caption alone. The ">"
    // stands on the last offer: with both, the discount is "八折" and the scratch card "刮奖>"; with
    // the discount alone it is "八折>". The shop link appears when there is no offer.
    const struct {
        Value shop;
        const char* star;
        std::string distance;
        bool discount, wiped, link;
        std::string discountText, wipedText;
    } cases[] = {
        {shop("甲", {{"shopStar", "3.5"}, {"hasDiscount", "1"}, {"hasWiped", "1"}, {"discountDesc", "八折"}, {"wipedDesc", "刮奖"}}),
         "4_star_4", "1.50", true, true, false, "八折", "刮奖>"},
        {shop("乙", {{"shopStar", "3.4"}, {"shopDistance", "附近"}, {"hasDiscount", "1"}, {"discountDesc", "八折"}}), "4_star_3",
         "", true, false, false, "八折>", ""},
        {shop("丙", {{"shopStar", "5"}, {"hasWiped", "1"}, {"wipedDesc", "刮奖"}}), "4_star_5", "1.50", false, true, false, "",
         "刮奖>"},
        {shop("丁", {{"shopStar", "很好"}}), nullptr, "1.50", false, false, true, "", ""},
    };
    Value shops = Value::array();
    for (const auto& c : cases) shops.push_back(c.shop);
    auto list = showList(shops);
    ASSERT_EQ(list->mTableview()->numberOfRowsInSection(0), 4);
    const std::string caption = localized("text_distance"), unit = localized("text_distance_male");
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto& c = cases[i];
        auto [cell, height] = row(*list, i);
        EXPECT_EQ(part<Label>(cell, List::kNameTag)->text(), c.shop["shopName"]);
        EXPECT_EQ(part<ImageView>(cell, List::kStarTag)->image(), c.star ? Image::named(c.star) : nullptr);
        // The unit goes with the number: without a distance neither is shown.
        EXPECT_EQ(part<Label>(cell, List::kDistanceTag)->text(), c.distance.empty() ? caption : caption + c.distance + unit);
        EXPECT_EQ(shown(cell, List::kDiscountTag), c.discount);
        EXPECT_EQ(shown(cell, List::kDiscountBadgeTag), c.discount);
        EXPECT_EQ(shown(cell, List::kWipedTag), c.wiped);
        EXPECT_EQ(shown(cell, List::kShopLinkTag), c.link);
        // The text of a hidden offer is not part of what the row promises, so it is left
        // unchecked.
        if (c.discount) {
            EXPECT_EQ(part<Label>(cell, List::kDiscountTag)->text(), c.discountText);
        }
        if (c.wiped) {
            EXPECT_EQ(part<Label>(cell, List::kWipedTag)->text(), c.wipedText);
        }
        // The offers end 5 points from the right edge.
        const long last = c.wiped ? List::kWipedTag : c.discount ? List::kDiscountTag : List::kShopLinkTag;
        // The rows are 320 points wide, and whichever offer part comes last must end at 315.
        EXPECT_EQ(cell->contentView()->viewWithTag(last)->frame().maxX(), 320 - 5);
        // The height reaches exactly to the lower edge of the band, so nothing is cut off and no
        // gap is left under it.
        EXPECT_EQ(height, cell->contentView()->viewWithTag(List::kBandTag)->frame().maxY());
    }
}

TEST_F(ShakeListTest, ALongAddressGrowsTheRowByTheSameAmountInEveryOfferCase) {
    const std::string longAddress = "Kestal市中山路一百二十号东方大厦三楼三百零八室，近人民广场地铁站二号出口";
    Value shops = Value::array();
    // Each offer case adds two shops that differ in their address alone, the short one at an even
    // index and the long one right after it.
    for (auto offers : {std::pair<const char*, const char*>{"1", "1"}, {"1", "0"}, {"0", "1"}, {"0", "0"}}) {
        shops.push_back(shop("甲", {{"hasDiscount", offers.first}, {"hasWiped", offers.second}, {"shopAddress", "短地址"}}));
        shops.push_back(shop("甲", {{"hasDiscount", offers.first}, {"hasWiped", offers.second}, {"shopAddress", longAddress}}));
    }
    auto list = showList(shops);
    // A negative value means that no case has been measured yet, so the first one has nothing to
    // be compared with.
    double growth = -1;
    for (std::size_t i = 0; i < shops.size(); i += 2) {
        SCOPED_TRACE(i);
        // The difference between the pair leaves out what the offers themselves add to the height.
        // It must be above 0 and equal in the four cases.
        const double grown = row(*list, i + 1).second - row(*list, i).second;
        EXPECT_GT(grown, 0);
        if (growth >= 0) {
            EXPECT_EQ(grown, growth);
        }
        growth = grown;
        auto [cell, height] = row(*list, i + 1);
        // The phone line keeps 8 points below the address however many lines that takes; this is
        // what pushes the rest of the row down.
        EXPECT_EQ(part<Label>(cell, List::kPhoneTag)->frame().minY(), part<Label>(cell, List::kAddressTag)->frame().maxY() + 8);
    }
}

TEST_F(ShakeListTest, ARowOpensItsStorePageOnlyOnAnAllowedHost) {
    // The first shop gets an HTTP address, which is refused although its host is listed; the
    // second keeps the HTTPS address that the helper gives it.
    auto list = showList(Value::array({shop("甲", {{"storeUrl", "http://127.0.0.1/merchant/甲.html"}}), shop("乙")}));
    ASSERT_TRUE(driver.tapRow(list->mTableview(), IndexPath{0, 0}));
    EXPECT_EQ(nav->topViewController(), list);
    ASSERT_TRUE(driver.tapRow(list->mTableview(), IndexPath{0, 1}));
    auto web = top<MyWebViewController>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->webTitle(), "乙");
    EXPECT_EQ(web->webUrl(), "https://127.0.0.1/merchant/乙.html");
}

}  // namespace
