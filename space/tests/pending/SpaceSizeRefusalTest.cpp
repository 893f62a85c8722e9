#include "app/widgets/CapacityView.h"
#include "platform/ui/Label.h"
#include "app/shell/AppManager.h"
#include "space/NimbraSpaceEnlargeController.h"
#include "space/tests/SpaceTestSupport.h"

namespace {

using spacetest::localized;

class SpaceSizeTest : public spacetest::SpaceTest {
protected:
    void SetUp() override {
        SpaceTest::SetUp();
        ASSERT_TRUE(signOnToCloud());
    }
    std::shared_ptr<NimbraSpaceEnlargeController> open() {
        auto screen = AppManager::defaultManager()->getInstanceWithClassName("NimbraSpaceEnlargeController");
        auto size = std::dynamic_pointer_cast<NimbraSpaceEnlargeController>(screen);
        EXPECT_TRUE(size);
        return show(size);
    }
    std::size_t sizeRequests() const {
        std::size_t n = 0;
        for (const auto& r : cloud().requests()) n += sandbox::CloudStandIn::rootOf(r.body) == "getDiskInfo";
        return n;
    }
    static std::vector<std::string> values(const NimbraSpaceEnlargeController& s) {
        std::vector<std::string> out;
        for (const auto& l : s.infoLabelArray) out.push_back(l->text());
        return out;
    }
};

TEST_F(SpaceSizeTest, ARefusedEnlargementShowsOnlyTheMessage) {
    server.setReply("enlargeSpace", platform::Value{{"msgType", "enlargeSpaceRsp"},
                                                    {"content", {{"resultCode", "2"}, {"resultMsg", "本月已领取过免费扩容"}}}});
    auto screen = open();
    ASSERT_TRUE(waitFor([&] { return screen->totalDiskSize() != 0; }));
    // Counted after the first size has arrived, so the screen's opening request is not taken for a
    // later one.
    const auto asked = sizeRequests();
    screen->enlargeNimbraSpace();
    ASSERT_TRUE(waitForText("本月已领取过免费扩容"));
    // Keeps the loop turning after the message, so that a late size request would still be
    // counted.
    platform::RunLoop::main().runFor(std::chrono::milliseconds(100));
    EXPECT_EQ(sizeRequests(), asked);
}

}  // namespace
