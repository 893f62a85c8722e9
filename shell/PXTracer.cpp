/*
 * Builds trace records from the user context, the location, the device and the screen, and posts
 * them when uploading is switched on. Fields are known by position alone, so a value that is
 * missing must still take its place as an empty text. The record builders only read and can be
 * called without sending anything. The signal strengths are the tracer object's only state; clicks
 * are traced without an object.
 */
#include "shell/PXTracer.h"

#include <cstdio>
#include <initializer_list>

#include "app/PXDateUtil.h"
#include "app/UserContext.h"
#include "app/UserLocation.h"
#include "app/Util.h"
#include "shell/AppManager.h"
#include "app/transport/PostUtil.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {

// Empty fields keep their separators: "a", "" and "c" become "a||c". A "|" inside a field is not
// escaped.
std::string join(std::initializer_list<std::string> fields) {
    std::string record;
    bool first = true;
    for (const auto& f : fields) {
        if (!first) record += '|';
        record += f;
        first = false;
    }
    return record;
}

// Rounds to whole numbers: 375 by 667 gives "375x667".
std::string sizeText(double w, double h) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0fx%.0f", w, h);
    return buffer;
}

std::string shortVersion() {
    auto v = Bundle::main()->infoValue("CFBundleShortVersionString");
    // A missing version, or one that is not a string, becomes an empty field.
    return v && v->is_string() ? v->get<std::string>() : "";
}

struct Screens {
    std::string pixels, points;
};
Screens screenSizes() {
    const Rect b = Screen::mainScreen().bounds();
    const double s = Screen::mainScreen().scale();
    // Bounds are in points, and the scale turns them into pixels: 375x667 at scale 2 gives
    // "750x1334".
    return {sizeText(b.width() * s, b.height() * s), sizeText(b.width(), b.height())};
}

// Only the exact text "yes" switches uploading on; an empty or differently written value leaves it
// off.
bool uploading() { return UserContext::getInstance()->isUploadPTracerData() == "yes"; }

// No callback is passed, so the caller never learns how the upload ended.
void send(const std::string& record) { PostUtil::create()->postRecordStringCallBack(record, nullptr); }

}  // namespace

std::string PXTracer::clickRecord(const std::string& subSystemId, const std::string& subModuleId,
                                  const std::string& functionId) {
    auto user = UserContext::getInstance();
    auto location = AppManager::defaultManager()->userLocation();
    const Screens screens = screenSizes();
    // The order of this list is the record's format. Without a location the city is empty and the
    // coordinate field is a single space.
    return join({"ClickEvent", PXDateUtil::getNowDateStr(), "1", "2", subSystemId, subModuleId, functionId,
                 user->isONet(), user->userTelNumber(), user->userLevel(), user->careNum(),
                 location ? location->cityName() : "",
                 (location ? location->longitude() : "") + " " + (location ? location->latitude() : ""),
                 shortVersion(), user->networkStatus(), "iphone", Util::getCurrentDeviceModel(), screens.pixels,
                 screens.points});
}

void PXTracer::clickCaptureRecordWithSubSystemIdSubModuleIdFunctionId(const std::string& subSystemId,
                                                                      const std::string& subModuleId,
                                                                      const std::string& functionId) {
    // Asked on every click, so a change of the switch takes effect at once and no record is built
    // in vain.
    if (!uploading()) return;
    send(clickRecord(subSystemId, subModuleId, functionId));
}

std::string PXTracer::networkRecord() const {
    auto user = UserContext::getInstance();
    auto location = AppManager::defaultManager()->userLocation();
    const Screens screens = screenSizes();
    // Holds the place of fields without a value, so that those behind them keep their positions.
    const std::string none;
    return join({"userNetEnviron", PXDateUtil::getNowDateStr(), "1", "2", none, none, none, user->userTelNumber(),
                 user->userTelNumber(), user->userLevel(), user->careNum(), location ? location->cityName() : "",
                 (location ? location->latitude() : "") + " " + (location ? location->longitude() : ""),
                 shortVersion(), user->networkStatus(), "Apple", Util::getCurrentDeviceModel(), screens.pixels,
                 screens.points, location ? location->altitude() : "", user->networkStatus(),
                 "iOS " + Device::currentDevice().systemVersion(), gsm_, lte_, none, none, none, none, none, none,
                 wifi_, none, none});
}

void PXTracer::uploadUserNetworkData() {
    // Runs before the switch is read: the three strengths are cleared even when nothing is sent,
    // including values given through the setters.
    updateSignalStrength();
    if (!uploading()) return;
    send(networkRecord());
}

void PXTracer::updateSignalStrength() {
    gsm_.clear();
    lte_.clear();
    wifi_.clear();
}
