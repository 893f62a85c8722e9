#pragma once
// What the merchant tests share: the shell's screen-test set-up at 375 points,
// the log server for the usage traces, section and item records, and the tab
// shown in its navigation controller until its page has come in.
#include <initializer_list>
#include <string>
#include <vector>

#include "app/UserContext.h"
#include "app/UserLocation.h"
#include "shell/AppManager.h"
#include "shell/tests/ShellTestSupport.h"
#include "features/merchants/Bussiness4ViewController.h"
#include "messages/core/PlainJson.h"
#include "platform/device/location/Location.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Screen.h"
#include "platform/ui/kit/ToastCenter.h"
#include "sandbox/tracelog/TraceLogStandIn.h"

namespace merchanttest {

using platform::localized;

inline platform::Value item(int sort, const std::string& name = "", const std::string& link = "") {
    const std::string n = name.empty() ? "item" + std::to_string(sort) : name;
    return {{"imgUrl", "https://127.0.0.1:1/images/" + n + ".png"},
            {"link", link.empty() ? "https://127.0.0.1/merchant/" + n + ".html" : link},
            {"name", n},
            {"sort", std::to_string(sort)}};
}

inline platform::Value section(int type, platform::Value models, int sort = 1, const std::string& border = "") {
    platform::Value s{{"sectionType", std::to_string(type)}, {"sort", std::to_string(sort)}, {"models", std::move(models)}};
    if (!border.empty()) s["borderType"] = border;
    return s;
}

// A section of the models listed: a braced list of one value would otherwise
// make that value, not an array of it, on some compilers.
inline platform::Value section(int type, std::initializer_list<platform::Value> models, int sort = 1,
                               const std::string& border = "") {
    platform::Value list = platform::Value::array();
    for (const auto& model : models) list.push_back(model);
    return section(type, std::move(list), sort, border);
}

// A section as the page's reply gives it to the cells.
inline MerchantSection sectionRead(const platform::Value& section) {
    return messages::readPlainJson<MerchantSection>(section, messages::TextRule::AsSent);
}

inline platform::Value page(platform::Value infos, const std::string& resultCode = "0",
                            const std::string& timestamp = "20161214090503") {
    return {{"msgType", "getMerchantMainPageInfo20161123Rsp"},
            {"content", {{"resultCode", resultCode}, {"resultMsg", "失败了"}, {"timestamp", timestamp}, {"infos", std::move(infos)}}}};
}

inline platform::Value byRegion(const platform::Value& main, const platform::Value& supplementary) {
    return {{"byField", "region"}, {"cases", {{"1", main}, {"2", supplementary}}}};
}

class MerchantTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        platform::Settings::shared().set("ui.screen_width", 375);
        platform::Screen::mainScreen().reload();
        ShellTest::SetUp();
        forgetLocation();
        log.start();
        platform::Settings::shared().set("transport.log_server_base_url", log.baseUrl());
        signIn();
        UserContext::getInstance()->setIsUploadPTracerData(std::string("yes"));
    }
    void TearDown() override {
        log.stop();
        forgetLocation();
        ShellTest::TearDown();
        platform::Screen::mainScreen().reload();
    }
    std::vector<sandbox::DecodedMessage> pageRequests(const std::string& region = "") const {
        std::vector<sandbox::DecodedMessage> out;
        for (const auto& m : server.decoded())
            if (m.msgType == Bussiness4ViewController::kPageType && (region.empty() || m.fields["region"] == region))
                out.push_back(m);
        return out;
    }
    // The tab in its navigation controller, shown until `pages` page requests were answered.
    std::shared_ptr<Bussiness4ViewController> showTab(std::size_t pages = 4) {
        auto tab = std::make_shared<Bussiness4ViewController>();
        show(tab);
        EXPECT_TRUE(waitUntilAnswered(*tab, pages));
        return tab;
    }
    // Until the stand-in has had `pages` page requests and the tab has handled every reply.
    bool waitUntilAnswered(const Bussiness4ViewController& tab, std::size_t pages) {
        const bool done = waitFor([&] { return pageRequests().size() >= pages && tab.pagesInFlight() == 0; });
        settle();
        return done;
    }
    bool traced(const std::string& subSystem, const std::string& module) const {
        for (const auto& r : log.records())
            if (r.fields.size() > 5 && r.fields[0] == "ClickEvent" && r.fields[4] == subSystem && r.fields[5] == module)
                return true;
        return false;
    }
    // The application's location is the process's: a fresh one with nothing
    // stored, so that a city chosen in an earlier test is not this one's start.
    static void forgetLocation() {
        for (const char* key : {kLocProvince, kLocCityCode, kLocCityName, kLocLatitude, kLocLongitude, kLocAddress,
                                kSelCityCode, kSelCityName})
            platform::UserDefaults::standard().removeObjectForKey(key);
        AppManager::defaultManager()->setUserLocation(UserLocation::create());
    }
    // A user location whose stored position is (30.25, 120.125).
    static void storePosition() {
        auto location = UserLocation::create();
        platform::Location fix;
        fix.latitude = 30.25;
        fix.longitude = 120.125;
        location->saveUserLocationInfo(fix);
        AppManager::defaultManager()->setUserLocation(location);
    }

    sandbox::TraceLogStandIn log;
};

}  // namespace merchanttest
