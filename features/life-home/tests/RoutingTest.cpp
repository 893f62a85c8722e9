#include <gtest/gtest.h>

#include "TelvixLibrary/TelvixGlobals.h"
#include "app/UserContext.h"
#include "shell/MyWebViewController.h"
#include "features/life-home/accounts/LifeAccountTableView.h"
#include "features/life-home/bills/ShuiDianQiQueryNewViewController.h"
#include "features/life-home/fund/PublicFundQueryViewController.h"
#include "features/life-home/home/LifeModuleRouting.h"
#include "features/life-home/home/ShenghuoNewViewController.h"
#include "features/life-home/social/SheBaoMainViewController.h"
#include "features/life-home/tests/BillTestSupport.h"
#include "features/life-payments/petrol/PetrolChargeViewController.h"
#include "features/life-payments/transit-card/BusViewController.h"
#include "features/prizes/FlowQuanViewController.h"
#include "features/vehicles/coach/CarShopIndexViewController.h"
#include "features/vehicles/violations/WeizhangNewViewController.h"
#include "platform/device/analytics/AnalyticsClient.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/web/WebAddress.h"

using namespace platform;
using lifetest::localized;

namespace {

SDHomeGridItemModel routedItem(const std::string& id, const std::string& type, const std::string& url = "") {
    SDHomeGridItemModel m;
    m.moduleId = id;
    m.moduleName = "名" + id;
    m.moduleType = type;
    m.h5Url = url;
    return m;
}

class RoutingTest : public lifetest::BillTest {
protected:
    void SetUp() override {
        BillTest::SetUp();
        LifeModuleRouting::install();
        AnalyticsClient::shared().reset();
        AnalyticsClient::shared().setEnabled(true);
    }
    void TearDown() override {
        AnalyticsClient::shared().reset();
        TelvixGlobals::sharedInstance().setRootViewController(nullptr);
        TelvixGlobals::sharedInstance().setFlowViewController(nullptr);
        BillTest::TearDown();
    }
    std::shared_ptr<ShenghuoNewViewController> showHome() {
        home = show(std::make_shared<ShenghuoNewViewController>());
        settleHome();
        return home;
    }
    void settleHome() {
        EXPECT_TRUE(waitFor([&] {
            return !home->isLifeModuleUpdating() && !home->isHuodongUpdating() && !home->isLifeModuleTipsUpdating();
        }));
        driver.settle();
    }
    // Taps the home's tile of the module and returns the screen pushed, if any.
    std::shared_ptr<ViewController> tapTile(const std::string& id) {
        back();
        const auto& models = home->dataArray();
        for (std::size_t i = 0; i < models.size(); ++i)
            if (models[i].moduleId == id) {
                EXPECT_TRUE(driver.tapText(models[i].moduleName)) << id << " " << driver.lastFailure();
                driver.settle();
                return pushed();
            }
        ADD_FAILURE() << "no tile " << id;
        return nullptr;
    }
    std::shared_ptr<ViewController> pushed() {
        auto topScreen = nav->topViewController();
        return topScreen == home ? nullptr : topScreen;
    }
    void back() {
        if (nav->topViewController() == home) return;
        nav->popToRootViewControllerAnimated(false);
        driver.settle();
        settleHome();
    }
    std::shared_ptr<MyWebViewController> web() { return std::dynamic_pointer_cast<MyWebViewController>(pushed()); }
    std::size_t analytics(const std::string& path) {
        std::size_t n = 0;
        for (const auto& e : AnalyticsClient::shared().pendingEvents())
            if (e["path"] == path && e["parameters"]["WT.si_x"] == "20") ++n;
        return n;
    }

    std::shared_ptr<ShenghuoNewViewController> home;
};

TEST_F(RoutingTest, NativeTilesOpenTheirScreensWithWhatTheTableGives) {
    server.setReply("3.13.1", Value{{"msgType", "getChargeDiscountInfoRsp"},
                                    {"content", {{"resultCode", "0"}, {"totalNotice", "优惠"},
                                                 {"itemList", Value::array({{{"type", "electronic"}, {"notice", "电费减5"}},
                                                                            {{"type", "gas"}, {"notice", "气费第一"}},
                                                                            {{"type", "gas"}, {"notice", "气费第二"}},
                                                                            {{"type", "water"}, {"notice", "水费减2"}}})}}}});
    showHome();

    auto water = std::dynamic_pointer_cast<ShuiDianQiQueryNewViewController>(tapTile("water"));
    ASSERT_TRUE(water);
    EXPECT_EQ(PelixBaseViewController::dictionaryWithJsonString(water->exchangeJsonString()),
              (Value{{"dataType", "water"}, {"notice", "水费减2"}}));
    EXPECT_EQ(water->title(), localized("life_module_jsf"));  // no title given: its own
    EXPECT_TRUE(water->hidesBottomBarWhenPushed());

    auto electricity = std::dynamic_pointer_cast<ShuiDianQiQueryNewViewController>(tapTile("electronic"));
    ASSERT_TRUE(electricity);
    EXPECT_TRUE(electricity->exchangeJsonString().empty());
    EXPECT_EQ(electricity->typeOfCost(), 2);
    EXPECT_EQ(electricity->title(), "电费");
    EXPECT_EQ(electricity->accountTable()->notice(), "电费减5");

    auto gas = std::dynamic_pointer_cast<ShuiDianQiQueryNewViewController>(tapTile("gas"));
    ASSERT_TRUE(gas);
    EXPECT_EQ(gas->typeOfCost(), 3);
    EXPECT_EQ(gas->accountTable()->notice(), "气费第一");

    auto fund = tapTile("accumulationfund");
    ASSERT_TRUE(fund);
    EXPECT_STREQ(fund->className(), PublicFundQueryViewController::kClassName);

    auto bus = std::dynamic_pointer_cast<BusViewController>(tapTile("bus"));
    ASSERT_TRUE(bus);
    EXPECT_EQ(bus->status(), 2);
    EXPECT_EQ(bus->titleFromLast(), std::optional<std::string>("公交卡"));
    EXPECT_TRUE(bus->hidesBottomBarWhenPushed());

    const struct {
        const char* id;
        const char* className;
        const char* title;
    } titled[] = {{"social", SheBaoMainViewController::kClassName, "社保查询"},
                  {"kydp", CarShopIndexViewController::kClassName, "汽车票"},
                  {"oil", PetrolChargeViewController::kClassName, "加油卡"},
                  {"car", WeizhangNewViewController::kClassName, "违章查询"}};  // last: its notice stays on the window
    for (const auto& t : titled) {
        auto screen = std::dynamic_pointer_cast<PelixBaseViewController>(tapTile(t.id));
        ASSERT_TRUE(screen) << t.id;
        EXPECT_STREQ(screen->className(), t.className);
        EXPECT_EQ(screen->title(), t.title);
        EXPECT_TRUE(screen->hidesBottomBarWhenPushed());
    }
    EXPECT_EQ(analytics("/CB_LOGIN"), 9u);
}

TEST_F(RoutingTest, UnknownIdsToastTheTvStartsItsOwnScreenAndTheMoreTileOpensTheAddPage) {
    showHome();
    back();
    ShenghuoNewViewController::routing().openModule(*home, routedItem("lottery", "native"));
    driver.settle();
    EXPECT_FALSE(pushed());
    EXPECT_TRUE(toasted(localized("life_module_building")));
    EXPECT_EQ(analytics("/CB_LOGIN"), 1u);  // recorded all the same
    ShenghuoNewViewController::routing().openModule(*home, routedItem("", "native"));
    ShenghuoNewViewController::routing().openModule(*home, routedItem("water", ""));
    ShenghuoNewViewController::routing().openModule(*home, routedItem("water", "applet"));
    driver.settle();
    EXPECT_FALSE(pushed());
    EXPECT_EQ(analytics("/CB_LOGIN"), 1u);

    ASSERT_TRUE(driver.tapText(localized("life_module_more"))) << driver.lastFailure();
    driver.settle();
    auto more = pushed();
    ASSERT_TRUE(more);
    EXPECT_STREQ(more->className(), "ShenghuoAddItemViewController");
    EXPECT_TRUE(more->hidesBottomBarWhenPushed());

    auto tv = tapTile("watchtv");  // last: the module's screens stay on the window
    ASSERT_TRUE(tv);
    EXPECT_STREQ(tv->className(), "StartViewController");  // the module's own start screen
    EXPECT_TRUE(tv->hidesBottomBarWhenPushed());
    EXPECT_EQ(TelvixGlobals::sharedInstance().rootViewController(), home);
    EXPECT_TRUE(std::dynamic_pointer_cast<FlowQuanViewController>(TelvixGlobals::sharedInstance().flowViewController()));
}

TEST_F(RoutingTest, TheRechargeDiscountPageGetsTheEncipheredNumberAndTokenEscaped) {
    // A number whose cipher text holds both "+" and "/" (every one ends in "=").
    const std::string key = Settings::shared().string("life.link_key");
    auto user = UserContext::getInstance();
    std::string number, cipher;
    for (long n = 13800000000; n < 13800002000 && number.empty(); ++n) {
        cipher = user->TripleDESEncryptOrDecryptEncryptOrDecryptKey(std::to_string(n), 0, key).value_or("");
        if (cipher.find('+') != std::string::npos && cipher.find('/') != std::string::npos) number = std::to_string(n);
    }
    ASSERT_FALSE(number.empty());
    signIn(number);
    const std::string token = user->TripleDESEncryptOrDecryptEncryptOrDecryptKey(user->userToken(), 0, key).value_or("");
    showHome();

    const std::string page = Settings::shared().string("life.recharge_discount_url");
    ASSERT_TRUE(tapTile("5001"));  // the fixture's page tile
    auto opened = web();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->webTitle(), "话费优惠");
    std::string escaped = cipher;
    for (auto [from, to] : {std::pair<std::string, std::string>{"+", "%2B"}, {"/", "%2F"}, {"=", "%3D"}})
        for (auto at = escaped.find(from); at != std::string::npos; at = escaped.find(from, at + to.size()))
            escaped.replace(at, 1, to);
    EXPECT_EQ(opened->webUrl(), "https://127.0.0.1:18446/newwap/pxpage/home.action?mobile=" + escaped +
                                    "&token=" + WebAddress::percentEscape(token) + "#!/rechargeDiscount");

    // A tip with the same address opens it as it stands.
    back();
    const Value tips{{"content", {{"resultCode", "0"}, {"itemList", Value::array({{{"clickType", "h5"}, {"lifeModuleName", "优惠"}, {"h5Url", page}}})}}}};
    home->callBackStringErrorCodeWithName(&tips, 1, ShenghuoNewViewController::kTipsListType);
    ShenghuoNewViewController::routing().openTip(*home, 0);
    driver.settle();
    ASSERT_TRUE(web());
    EXPECT_EQ(web()->webUrl(), page);

    // Without a key of 24 characters no link is made: the web screen opens empty.
    back();
    Settings::shared().set("life.link_key", "short");
    ShenghuoNewViewController::routing().openModule(*home, routedItem("5001", "h5", page));
    driver.settle();
    ASSERT_TRUE(web());
    EXPECT_TRUE(web()->exchangeJsonString().empty());
}

TEST_F(RoutingTest, PagesOpenOnlyOnTheSettingsHostsAndTheRedPacketPageFollowsTheNetwork) {
    showHome();
    const struct {
        const char* url;
        bool opens;
    } pages[] = {{"https://127.0.0.1:18446/act/a.html", true},
                 {"http://127.0.0.1:18446/act/a.html", false},
                 {"https://pages.example.net/act/a.html", false},
                 {"https://127.0.0.1.example.net/a.html", false}};
    for (const auto& p : pages) {
        back();
        ShenghuoNewViewController::routing().openModule(*home, routedItem("h1", "h5", p.url));
        driver.settle();
        ASSERT_TRUE(web()) << p.url;  // the web screen opens in every case
        EXPECT_EQ(web()->webUrl(), p.opens ? p.url : "") << p.url;
    }

    back();
    ASSERT_TRUE(driver.tap(home->rightButton()));
    ASSERT_TRUE(web());
    EXPECT_EQ(web()->webTitle(), localized("title_hong_bao_share"));
    EXPECT_EQ(web()->webUrl(), Settings::shared().string("life.web_server") + "/redpacket/upgradeShare/index.html");
    back();
    UserContext::getInstance()->setIsONet(std::string("1"));
    ShenghuoNewViewController::routing().openRedPacket(*home);
    driver.settle();
    ASSERT_TRUE(web());
    EXPECT_EQ(web()->webUrl(), Settings::shared().string("life.web_server") + "/redpacket/allShare/index.html");
}

TEST_F(RoutingTest, TipsOpenTheirModuleOrTheBuiltInUtilityQueries) {
    server.setReply("3.19.1", Value{{"msgType", "queryLifeModuleTipsListRsp"}, {"content", {{"resultCode", "9"}}}});
    showHome();
    ASSERT_TRUE(home->tipsListArray().empty());
    const int costTypes[] = {2, 3, 1};
    for (long i = 0; i < 3; ++i) {
        back();
        ShenghuoNewViewController::routing().openTip(*home, i);
        driver.settle();
        auto query = std::dynamic_pointer_cast<ShuiDianQiQueryNewViewController>(pushed());
        ASSERT_TRUE(query) << i;
        EXPECT_EQ(query->typeOfCost(), costTypes[i]);
    }
    back();
    ShenghuoNewViewController::routing().openTip(*home, 3);
    EXPECT_FALSE(pushed());

    // A native tip opens its module as a tile does; one without an id opens nothing.
    const Value tips{{"content", {{"resultCode", "0"},
                                  {"itemList", Value::array({{{"clickType", "native"}, {"lifeModuleId", "car"}, {"lifeModuleName", "查违章"}},
                                                             {{"clickType", "native"}, {"lifeModuleId", nullptr}}})}}}};
    home->callBackStringErrorCodeWithName(&tips, 1, ShenghuoNewViewController::kTipsListType);
    ShenghuoNewViewController::routing().openTip(*home, 1);
    driver.settle();
    EXPECT_FALSE(pushed());
    ShenghuoNewViewController::routing().openTip(*home, 0);
    driver.settle();
    auto car = std::dynamic_pointer_cast<WeizhangNewViewController>(pushed());
    ASSERT_TRUE(car);
    EXPECT_EQ(car->title(), "查违章");
}

}  // namespace

namespace {

// What a tip opens when the service writes numbers or "(null)" where texts are expected.
TEST_F(RoutingTest, ATipsNumbersAreReadAsTheirTextAndANullTextOpensNothing) {
    showHome();
    const std::string page = "https://127.0.0.1:18446/act/a.html";
    const struct {
        Value tip;
        const char* opens;  // "car", "web" or "" for nothing pushed
        std::string title;  // the opened screen's title
        std::string url;    // the web screen's address
    } cases[] = {
        {{{"clickType", "native"}, {"lifeModuleId", "car"}, {"lifeModuleName", 12}}, "car", "12", ""},
        {{{"clickType", "h5"}, {"lifeModuleName", 7}, {"h5Url", page}}, "web", "7", page},
        {{{"clickType", "h5"}, {"lifeModuleName", "(null)"}, {"h5Url", page}}, "web", "", ""},
        {{{"clickType", "native"}, {"lifeModuleId", "(null)"}}, "", "", ""},
        {{{"clickType", "native"}, {"lifeModuleId", 5}}, "", "", ""},
        {{{"clickType", 5}, {"lifeModuleId", "car"}}, "", "", ""},
        {{{"clickType", "native"}, {"lifeModuleId", true}, {"lifeModuleName", "x"}}, "", "", ""},
        {Value(nullptr), "", "", ""},
    };
    Value list = Value::array();
    for (const auto& c : cases) list.push_back(c.tip);
    const Value tips{{"content", {{"resultCode", "0"}, {"itemList", list}}}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        back();  // the home asks for its tips again
        home->callBackStringErrorCodeWithName(&tips, 1, ShenghuoNewViewController::kTipsListType);
        ShenghuoNewViewController::routing().openTip(*home, long(i));
        driver.settle();
        const std::string opens = cases[i].opens;
        if (opens.empty()) {
            EXPECT_FALSE(pushed()) << i;
        } else if (opens == "car") {
            auto car = std::dynamic_pointer_cast<WeizhangNewViewController>(pushed());
            ASSERT_TRUE(car) << i;
            EXPECT_EQ(car->title(), cases[i].title) << i;
        } else {
            ASSERT_TRUE(web()) << i;
            EXPECT_EQ(web()->webTitle(), cases[i].title) << i;
            EXPECT_EQ(web()->webUrl(), cases[i].url) << i;
        }
    }
}

}  // namespace
