/*
 * Holds the helpers the speed-test screens have in common, all static and without state of their
 * own. The city helpers build on each other: locatedCity passes the located name to cityForName,
 * which searches the rows cities reads from the settings, and defaultServer turns the chosen row
 * into an address. The rest reads replies tolerantly, draws the shared dialog and finds the way
 * out of the test screens.
 */
#include "features/speedtest/NetTestService.h"

#include <string_view>

#include "app/MyAlertManager.h"
#include "app/NSStringUtils.h"
#include "app/UIColorExtend.h"
#include "app/UserLocation.h"
#include "messages/reply/PortReply.h"
#include "shell/AppManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

// Reads the table from the settings on each call. A table that is not an array gives no rows, a
// row that is not an object is skipped, and a field that is missing or not a string becomes "".
std::vector<NetTestService::City> NetTestService::cities() {
    std::vector<City> rows;
    Value table = Settings::shared().value("speedtest.city_table");
    if (!table.is_array()) return rows;
    for (const auto& row : table) {
        if (!row.is_object()) continue;
        auto field = [&](const char* key) { return row.contains(key) && row[key].is_string() ? row[key].get<std::string>() : ""; };
        rows.push_back(City{field("name"), field("city"), field("code"), field("server")});
    }
    return rows;
}

// Returns a copy, since the rows live only as long as this call.
NetTestService::City NetTestService::cityForName(const std::string& cityName) {
    auto rows = cities();
    for (const auto& row : rows)
        if (NSStringUtils::containsStr(cityName, localized(row.nameKey))) return row;
    // No row: the first city's values.
    return rows.empty() ? City{"", "2", "5400200", "a"} : rows.front();
}

// A row with server "b" reads the setting "speedtest.server_b"; a row that names no server uses
// "a".
std::string NetTestService::defaultServer(const City& city) {
    const std::string which = city.server.empty() ? "a" : city.server;
    return Settings::shared().string("speedtest.server_" + which);
}

NetTestService::City NetTestService::locatedCity() {
    auto location = AppManager::defaultManager()->userLocation();
    return cityForName(location ? location->cityName() : "");
}

void NetTestService::toast(const std::string& text) { MyAlertManager::showAlertMessage(text); }

// Accepts a null or non-object reply and gives "". The number 7 becomes "7" and the text "7" stays
// "7", so callers can compare without knowing which the server sent; booleans, nulls and nested
// values also give "".
std::string NetTestService::text(const Value* reply, const std::string& key) {
    if (!reply || !reply->is_object()) return "";
    auto it = reply->find(key);
    if (it == reply->end()) return "";
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return it->dump();
    return "";
}

ReplyHead NetTestService::head(const Value* reply) {
    return messages::readReplyHead(reply ? *reply : Value(), messages::TextRule::AsSent);
}

bool NetTestService::isCellular(const std::string& net) { return net == "LTE" || net == "3G" || net == "2G"; }

std::shared_ptr<ImageView> NetTestService::makePopup(double x, double y, double margin, const std::string& message,
                                                     double labelTop, double labelHeight,
                                                     const std::vector<PopupButton>& buttons,
                                                     const Control::Action& action) {
    auto popup = std::make_shared<ImageView>(Rect{x, y, 290, 202});
    popup->setImage(Image::named("网络测试弹窗"));
    popup->setUserInteractionEnabled(true);
    auto label = std::make_shared<Label>(Rect{margin, labelTop, 290 - 2 * margin, labelHeight});
    label->setNumberOfLines(0);
    label->setTextColor(UIColorExtend::getColor("eb6e00"));
    label->setFont(Font::systemFontOfSize(18));
    label->setText(message);
    popup->addSubview(label);
    // Each x is relative to the popup. All buttons run the same action, so the tag is what tells
    // the receiver which one was pressed.
    for (const auto& b : buttons) {
        auto button = std::make_shared<Button>(Rect{b.x, 142, 100, 50});
        button->setBackgroundImageForState(Image::named("网络测试弹框按钮"));
        button->setTitleForState(b.title);
        button->setTitleColorForState(Color::white());
        button->titleLabel()->setFont(Font::systemFontOfSize(18));
        button->setTag(b.tag);
        button->addTargetActionForControlEvents(action, ControlEventTouchUpInside);
        popup->addSubview(button);
    }
    return popup;
}

// Compares the class name as text and pops at the first match. False means that nothing was
// popped, and the caller can try another way.
bool NetTestService::popToDiscoveryList(const std::shared_ptr<NavigationController>& nav) {
    if (!nav) return false;
    for (const auto& screen : nav->viewControllers()) {
        if (std::string(screen->className()) == "FindViewController") {
            nav->popToViewControllerAnimated(screen, true);
            return true;
        }
    }
    return false;
}

// In a stack of home, telecom, NetTestViewController and NetTestMainViewController, the first name
// starting with "NetTest" is at index 2, so the pop goes to index 1, the telecom screen. This
// relies on the test's screens having that prefix in their class names.
bool NetTestService::leaveToDiscoveryList(const std::shared_ptr<NavigationController>& nav) {
    if (popToDiscoveryList(nav)) return true;
    if (!nav) return false;
    const auto screens = nav->viewControllers();
    // Starts at 1 because the target is the screen below, and index 0 has none.
    for (std::size_t i = 1; i < screens.size(); ++i)
        if (std::string_view(screens[i]->className()).starts_with("NetTest")) {
            nav->popToViewControllerAnimated(screens[i - 1], true);
            return true;
        }
    return false;
}
