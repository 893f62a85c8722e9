#include <gtest/gtest.h>

#include "app/shell/PelixBaseViewController.h"
#include "features/coins/tests/CoinTestSupport.h"
#include "features/account/WoNewViewController.h"
#include "features/coins/JinbiRecordNewViewController.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

class CoinTitledScreensTest : public cointest::CoinTest {};

TEST_F(CoinTitledScreensTest, TheDonationRecordsAndOtherNetworkExchangeScreensAreFoundByNameAndTitled) {
    const std::pair<const char*, const char*> screens[] = {{"RenqingzhangViewController", "人情账"},
                                                           {"ONetCointExchangeViewController", "金币兑换"}};
    for (const auto& s : screens) {
        auto screen = std::dynamic_pointer_cast<PelixBaseViewController>(ClassRegistry::shared().makeViewController(s.first));
        ASSERT_TRUE(screen) << s.first;
        show(screen);
        EXPECT_EQ(screen->title(), s.second);
        EXPECT_FALSE(screen->leftButtonHiden());
    }
}

TEST_F(CoinTitledScreensTest, TheMineTabsCoinRecordRowOpensTheRecordsWithoutTheTabBar) {
    auto mine = show(std::make_shared<WoNewViewController>());
    ASSERT_TRUE(driver.tapText(cointest::localized("coin_record")));
    auto records = std::dynamic_pointer_cast<JinbiRecordNewViewController>(nav->topViewController());
    ASSERT_TRUE(records);
    EXPECT_TRUE(records->hidesBottomBarWhenPushed());
}

}  // namespace
