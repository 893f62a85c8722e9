#include <gtest/gtest.h>

#include "app/shell/PelixBaseViewController.h"
#include "features/coins/tests/CoinTestSupport.h"
#include "platform/ui/ClassRegistry.h"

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

}  // namespace
