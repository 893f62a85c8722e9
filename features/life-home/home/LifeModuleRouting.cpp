/*
 * Turns a module's id or page address into a screen pushed on the caller's navigation stack.
 * Native modules pass through buttonTouchAndModuleName, which chooses by id, and web modules
 * through openWebPage, which hands over just addresses on listed hosts. Both look screens up by
 * class name, and a name without a screen ends in a toast. install stores these paths as hooks in
 * ShenghuoNewViewController, and a static object at the end runs it at program start.
 */
#include "features/life-home/home/LifeModuleRouting.h"

#include <functional>

#include "TelvixLibrary/TelvixLibrary.h"
#include "app/UserContext.h"
#include "shell/AppManager.h"
#include "app/MyAlertManager.h"
#include "shell/PXTracer.h"
#include "shell/PelixBaseViewController.h"
#include "features/life-home/bills/LifeText.h"
#include "messages/reply/PortReply.h"
#include "features/life-home/bills/ShuiDianQiQueryNewViewController.h"
#include "features/life-home/home/ShenghuoNewViewController.h"
#include "features/life-home/social/SheBaoMainViewController.h"
#include "features/life-payments/petrol/PetrolChargeViewController.h"
#include "features/life-payments/transit-card/BusViewController.h"
#include "features/prizes/FlowQuanViewController.h"
#include "features/vehicles/coach/CarShopIndexViewController.h"
#include "features/vehicles/violations/WeizhangNewViewController.h"
#include "messages/billkinds/BillKinds.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/web/WebAddress.h"

using namespace platform;
using lifetext::localized;

namespace {

constexpr const char* kWebScreen = "MyWebViewController";
constexpr const char* kAddPageScreen = "ShenghuoAddItemViewController";
constexpr const char* kRechargePath = "/newwap/pxpage/home.action";
constexpr const char* kRechargeFragment = "#!/rechargeDiscount";

// A new screen of the class, or nothing (with the "being built" toast) when this build has none.
std::shared_ptr<PelixBaseViewController> screenNamed(const std::string& className) {
    auto screen = AppManager::defaultManager()->getInstanceWithClassName(className);
    if (!screen) {
        Log::system().warn("life: no screen {} in this build", className);
        MyAlertManager::showAlertMessage(localized("life_module_building"));
    }
    return screen;
}

void push(PelixBaseViewController& from, const std::shared_ptr<PelixBaseViewController>& screen, bool hideTabBar = true) {
    // Accepts null, so callers can pass on the result of screenNamed unchecked; the user has
    // already seen the toast by then.
    if (!screen) return;
    // Set before the push, because the navigation controller looks at it while pushing.
    if (hideTabBar) screen->setHidesBottomBarWhenPushed(true);
    if (auto nav = from.navigationController()) nav->pushViewControllerAnimated(screen, true);
}

template <class Screen>
void give(const std::shared_ptr<PelixBaseViewController>& screen, const std::function<void(Screen&)>& inputs) {
    // Does nothing when the screen is null or of another class, which lets openTitled try several
    // types in a row. Callers name the type themselves, as it cannot be deduced from a lambda.
    if (auto s = std::dynamic_pointer_cast<Screen>(screen)) inputs(*s);
}

void openUtilityQuery(PelixBaseViewController& from, int costType, const std::optional<std::string>& title,
                      const std::string& notice) {
    auto screen = screenNamed(ShuiDianQiQueryNewViewController::kClassName);
    give<ShuiDianQiQueryNewViewController>(screen, [&](ShuiDianQiQueryNewViewController& s) {
        // Without a title, as for the built-in tips, the screen's title is left alone.
        if (title) s.setTitleFromLast(*title);
        s.costTypeControlStatusNotice(costType, 5, notice);
    });
    push(from, screen);
}

// A screen whose only input is the module's name as its title.
void openTitled(PelixBaseViewController& from, const std::string& className, const std::string& name) {
    // The class name selects the screen and the casts below just find its title setter; a class
    // not listed here would open without the module's name.
    auto screen = screenNamed(className);
    give<WeizhangNewViewController>(screen, [&](WeizhangNewViewController& s) { s.setTitleFromLast(name); });
    give<CarShopIndexViewController>(screen, [&](CarShopIndexViewController& s) { s.setTitleFromLast(Value(name)); });
    give<SheBaoMainViewController>(screen, [&](SheBaoMainViewController& s) { s.setTitleFromLast(name); });
    give<PetrolChargeViewController>(screen, [&](PetrolChargeViewController& s) { s.setTitleFromLast(name); });
    push(from, screen);
}

}  // namespace

LifeModuleRouting::Notices LifeModuleRouting::noticesOf(const Value* reply) {
    const auto content = messages::readPlainJson<GetChargeDiscountInfo::Reply>(messages::replyContent(reply));
    return {content.itemListList().begin(), content.itemListList().end()};
}

std::string LifeModuleRouting::noticeOf(const Notices& noticeArray, const std::string& type) {
    // The first entry of the type wins and entries without a type are skipped. No match gives an
    // empty string, so callers need no check.
    for (const auto& entry : noticeArray)
        if (entry.hasType() && entry.type() == type) return entry.notice();
    return {};
}

void LifeModuleRouting::buttonTouchAndModuleName(PelixBaseViewController& from, Table table,
                                                 const std::optional<std::string>& moduleId,
                                                 const std::string& moduleName, const Notices& noticeArray) {
    // A missing id is dropped silently, while an unknown one falls through to the toast at the
    // end.
    if (!moduleId) return;
    const std::string& id = *moduleId;
    const bool home = table == Table::Home;
    if (home) AppManager::defaultManager()->webtrendsBizTransBusinessStepErrorMessage("CB_LOGIN", "20", std::nullopt);
    const auto notice = [&](const char* type) { return noticeOf(noticeArray, type); };

    // Bill kinds come first, so an id in that table never reaches the comparisons below.
    if (const billkinds::BillKind* kind = billkinds::named(id)) {
        // From the home grid, kinds with this flag get their type and notice as a JSON string;
        // otherwise the same screen is filled through its setters, with the module's name as
        // title.
        if (home && kind->homeOpensByExchange) {
            auto screen = screenNamed(ShuiDianQiQueryNewViewController::kClassName);
            if (screen)
                screen->setExchangeJsonString(
                    PelixBaseViewController::toJson(Value{{"dataType", kind->name}, {"notice", notice(kind->name)}}).value_or(""));
            push(from, screen);
        } else {
            openUtilityQuery(from, kind->costType, moduleName, notice(kind->name));
        }
    } else if (id == "car") {
        openTitled(from, WeizhangNewViewController::kClassName, moduleName);
    } else if (id == "social") {
        openTitled(from, SheBaoMainViewController::kClassName, moduleName);
    } else if (id == "bus") {
        auto screen = screenNamed(BusViewController::kClassName);
        give<BusViewController>(screen, [&](BusViewController& s) {
            s.setStatus(2);
            s.setTitleFromLast(moduleName);
        });
        push(from, screen);
    } else if (id == "kydp") {
        openTitled(from, CarShopIndexViewController::kClassName, moduleName);
    } else if (id == "watchtv") {
        TelvixLibrary::startTelvixWithTargetPhoneNumberFlowViewController(
            from.sharedAs<PelixBaseViewController>(), UserContext::getInstance()->userTelNumber(),
            std::make_shared<FlowQuanViewController>());
    } else if (id == "oil") {
        // The two tables differ here: from home the screen gets the module's name and hides the
        // tab bar, from the add page it gets neither.
        if (home) {
            openTitled(from, PetrolChargeViewController::kClassName, moduleName);
        } else {
            push(from, screenNamed(PetrolChargeViewController::kClassName), false);
        }
    } else if (id == "accumulationfund") {
        push(from, screenNamed("PublicFundQueryViewController"));
    } else {
        MyAlertManager::showAlertMessage(localized("life_module_building"));
    }
}

bool LifeModuleRouting::mayOpenPage(const std::string& url) {
    auto address = WebAddress::parse(url);
    // Checked before the list, so that even a listed host is refused over plain HTTP.
    if (!address || address->scheme() != "https" || address->host().empty()) return false;
    const Value hosts = Settings::shared().value("life.page_hosts");
    // A missing or malformed setting refuses every page, so the list must be configured before web
    // modules can show anything.
    if (!hosts.is_array()) return false;
    for (const auto& h : hosts)
        if (h.is_string() && h.get<std::string>() == address->host()) return true;
    return false;
}

void LifeModuleRouting::openWebPage(PelixBaseViewController& from, const std::optional<std::string>& title,
                                    const std::optional<std::string>& url) {
    auto web = screenNamed(kWebScreen);
    if (!web) return;
    // Title and address are handed over together or not at all. The container is pushed in either
    // case, so a refused address opens it without a page.
    if (title && url) {
        if (mayOpenPage(*url)) {
            web->setExchangeJsonString(PelixBaseViewController::toJsonWithTitleAndUrl(title, url));
        } else {
            // Only the host: module addresses may carry the user's number and token.
            const auto address = WebAddress::parse(*url);
            Log::system().warn("life: not opening a page on \"{}\" in the web container", address ? address->host() : "");
        }
    }
    push(from, web);
}

std::string LifeModuleRouting::rechargeDiscountRule(const std::string& url) {
    const std::string page = Settings::shared().string("life.recharge_discount_url");
    // Just an exact match with the configured page is rewritten; other addresses come back
    // unchanged. An empty result below means that no link could be made, and openWebPage then
    // refuses it because it has no https scheme.
    if (page.empty() || url != page) return url;
    const auto address = WebAddress::parse(page);
    // The number and token travel only to a verified HTTPS portal.
    if (!address || address->scheme() != "https" || address->host().empty()) return {};
    auto user = UserContext::getInstance();
    const std::string key = Settings::shared().string("life.link_key");
    const auto mobile = user->TripleDESEncryptOrDecryptEncryptOrDecryptKey(user->userTelNumber(), 0, key);
    const auto token = user->TripleDESEncryptOrDecryptEncryptOrDecryptKey(user->userToken(), 0, key);
    // Triple DES takes a 24-byte key, three DES keys of 8 bytes. With a shorter key the two
    // results are discarded, and the log names the key's length but not the key.
    if (key.size() < 24 || !mobile || !token) {
        Log::system().warn("life: the recharge-discount link cannot be made (link key of {} characters)", key.size());
        return {};
    }
    // Keeps host and port of the configured page but replaces its path. The values are escaped
    // because a raw & or # in them would end the parameter early, and the fragment has to follow
    // the query.
    return "https://" + address->hostAndPort() + kRechargePath + "?mobile=" + WebAddress::percentEscape(*mobile) +
           "&token=" + WebAddress::percentEscape(*token) + kRechargeFragment;
}

void LifeModuleRouting::install() {
    // The lambdas capture nothing and get the home screen with each call, so the stored hooks keep
    // no controller alive.
    auto& r = ShenghuoNewViewController::routing();
    r.openModule = [](ShenghuoNewViewController& home, const SDHomeGridItemModel& m) {
        PXTracer::clickCaptureRecordWithSubSystemIdSubModuleIdFunctionId("3", m.moduleId, "");
        if (m.moduleType == "native") {
            if (!m.moduleId.empty())
                buttonTouchAndModuleName(home, Table::Home, m.moduleId, m.moduleName, home.noticeArray());
        } else if (m.moduleType == "h5") {
            // The rule runs first, so the address it builds must still pass the host list in
            // openWebPage.
            openWebPage(home, m.moduleName, rechargeDiscountRule(m.h5Url));
        }
    };
    r.openTip = [](ShenghuoNewViewController& home, long index) {
        PXTracer::clickCaptureRecordWithSubSystemIdSubModuleIdFunctionId("3", "card", "");
        const auto& tips = home.tipsListArray();
        // The index has two meanings: a carousel slot of the built-in bill kinds while the home
        // screen has no tips, otherwise a position in its tips. A slot without a bill kind does
        // nothing.
        if (tips.empty()) {
            // The built-in tips: one a bill kind.
            if (const billkinds::BillKind* kind = billkinds::inCarouselSlot(index))
                openUtilityQuery(home, kind->costType, std::nullopt, noticeOf(home.noticeArray(), kind->name));
            return;
        }
        if (index < 0 || index >= long(tips.size())) return;
        const auto& entry = tips[std::size_t(index)];
        const auto& tip = entry.plain;
        using lifetext::ifGiven;
        if (tip.hasClickType() && tip.clickType() == "native") {
            if (entry.gave(&ShenghuoNewViewController::Tip::Record::hasLifeModuleId))
                buttonTouchAndModuleName(home, Table::Home, ifGiven(tip.hasLifeModuleId(), tip.lifeModuleId()),
                                         tip.lifeModuleName(), home.noticeArray());
        } else if (tip.hasClickType() && tip.clickType() == "h5") {
            openWebPage(home, ifGiven(tip.hasLifeModuleName(), tip.lifeModuleName()), ifGiven(tip.hasH5Url(), tip.h5Url()));
        }
    };
    r.openMore = [](ShenghuoNewViewController& home) { push(home, screenNamed(kAddPageScreen)); };
    r.openRedPacket = [](ShenghuoNewViewController& home) {
        PXTracer::clickCaptureRecordWithSubSystemIdSubModuleIdFunctionId("2", "1", "");
        // Just the exact value "0" selects the upgrade page; other values share the second one.
        const char* path = UserContext::getInstance()->isONet() == "0" ? "/redpacket/upgradeShare/index.html"
                                                                         : "/redpacket/allShare/index.html";
        // The configured server is no exception to the host list; its host has to be listed too,
        // or the container opens without the page.
        openWebPage(home, localized("title_hong_bao_share"), Settings::shared().string("life.web_server") + path);
    };
}

namespace {
// The routing is in place before the life tab can be tapped.
struct RoutingRegistration {
    RoutingRegistration() { LifeModuleRouting::install(); }
};
// Runs install during static initialisation. The order between source files is not fixed there, so
// install should do no more than store its lambdas and leave settings and user data to the moment
// of the tap.
const RoutingRegistration installed{};
}  // namespace
