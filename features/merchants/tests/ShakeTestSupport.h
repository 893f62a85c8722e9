#pragma once
// What the merchant shake tests share: the screen at 320 points over a plain
// root screen, shake replies, and the result of a shake run to its end.
#include <string>

#include "features/merchants/BusinessShakeViewController.h"
#include "features/merchants/tests/MerchantTestSupport.h"
#include "platform/device/sound/SystemSound.h"
#include "platform/ui/Screen.h"

namespace merchanttest {

inline platform::Value shop(const std::string& name, platform::Value extra = platform::Value::object()) {
    platform::Value s{{"shopName", name},
                      {"merchantLogo", "https://127.0.0.1:1/images/" + name + ".png"},
                      {"shopType", "餐饮"},
                      {"shopDistance", "1.5"},
                      {"hasDiscount", "0"},
                      {"hasWiped", "0"},
                      {"storeUrl", "https://127.0.0.1/merchant/" + name + ".html"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) s[it.key()] = it.value();
    return s;
}

inline platform::Value shakeReply(platform::Value shops, platform::Value prizes = platform::Value::array(),
                                  const std::string& resultCode = "0") {
    return {{"msgType", "getMerchantShakeWhitUserPropertyRsp"},
            {"content", {{"resultCode", resultCode}, {"shopList", std::move(shops)}, {"prizeList", std::move(prizes)}}}};
}

class ShakeTest : public MerchantTest {
protected:
    void SetUp() override {
        MerchantTest::SetUp();
        // The shake's replies come late on purpose; none of these tests waits out
        // a time-out, and the shortened one (250 ms) had a loaded machine send
        // a late shake twice.
        platform::Settings::shared().set("transport.timeout_scale", 1.0);
        platform::Settings::shared().set("ui.screen_width", 320);
        platform::Screen::mainScreen().reload();
        // A window of the new width.
        platform::Application::sharedApplication().removeAllWindows();
        window = std::make_shared<platform::Window>();
        window->makeKeyAndVisible();
        platform::SystemSound::resetPlayedSounds();
        UserContext::getInstance()->setHasSound(std::string("yes"));
    }
    // The shake screen pushed for city "0571", once its notice reply has come.
    std::shared_ptr<BusinessShakeViewController> showShake() {
        nav = MyNavigationController::create(std::make_shared<PelixBaseViewController>());
        window->setRootViewController(nav);
        settle();
        auto shake = std::make_shared<BusinessShakeViewController>();
        shake->setExchangeJsonString(R"({"cityCode": "0571"})");
        nav->pushViewControllerAnimated(shake, false);
        settle();
        EXPECT_TRUE(waitForSent(BusinessShakeViewController::kNoticeType, 1));
        settle();
        return shake;
    }
    std::vector<sandbox::PlainJsonRequest> shakeRequests() const {
        std::vector<sandbox::PlainJsonRequest> out;
        for (const auto& r : server.plainJsonDecoded())
            if (r.msgType == BusinessShakeViewController::kShakeType) out.push_back(r);
        return out;
    }
    // A device shake, run until the screen has handled this shake's reply.
    void shakeAndWait(BusinessShakeViewController& shake) {
        const std::size_t before = shakeRequests().size();
        driver.shake();
        EXPECT_TRUE(waitFor([&] {
            return shakeRequests().size() > before && shake.state() != BusinessShakeViewController::ShakeState::WaitingForReply;
        }));
        settle();
    }
    static bool played(const std::string& stem) {
        for (const auto& p : platform::SystemSound::playedSounds())
            if (p.stem() == stem) return true;
        return false;
    }
};

}  // namespace merchanttest
