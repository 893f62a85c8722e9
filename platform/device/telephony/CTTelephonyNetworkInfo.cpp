/*
 * Answers for the SIM's carrier and the radio from process-wide overrides, and from the settings
 * while no override is set. A new carrier is stored and then handed to the live notifiers on the
 * main queue; a new radio is stored and then posted as a notification. Both are told about after
 * the mutex is released, so a listener can ask for the values again without a deadlock.
 */
#include "platform/device/telephony/CTTelephonyNetworkInfo.h"

#include <algorithm>
#include <vector>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"

namespace platform {

namespace {

struct State {
    std::mutex mutex;
    // Two levels: the outer optional says whether there is an override, the inner one whether
    // there is a SIM.
    std::optional<std::optional<CTCarrier>> carrier;       // unset: from the settings
    std::optional<std::optional<std::string>> technology;  // unset: from the settings
    std::vector<std::weak_ptr<std::function<void(const std::optional<CTCarrier>&)>>> notifiers;
};

State& state() {
    static State s;
    return s;
}

std::optional<CTCarrier> carrierFromSettings() {
    auto& s = Settings::shared();
    CTCarrier c{s.string("device.carrier_name"), s.string("device.carrier_mcc"), s.string("device.carrier_mnc"),
                s.string("device.carrier_iso_country"), true};
    // A name or a network code is enough for a SIM; a country code alone is not.
    if (c.carrierName.empty() && c.mobileNetworkCode.empty()) return std::nullopt;
    return c;
}

}  // namespace

CTTelephonyNetworkInfo::CTTelephonyNetworkInfo() = default;
CTTelephonyNetworkInfo::~CTTelephonyNetworkInfo() = default;

std::optional<CTCarrier> CTTelephonyNetworkInfo::subscriberCellularProvider() const {
    std::lock_guard lock(state().mutex);
    return state().carrier ? *state().carrier : carrierFromSettings();
}

std::optional<std::string> CTTelephonyNetworkInfo::currentRadioAccessTechnology() const {
    std::lock_guard lock(state().mutex);
    if (state().technology) return *state().technology;
    std::string t = Settings::shared().string("device.radio_access_technology");
    if (t.empty()) return std::nullopt;
    return t;
}

void CTTelephonyNetworkInfo::setSubscriberCellularProviderDidUpdateNotifier(
    std::function<void(const std::optional<CTCarrier>&)> notifier) {
    notifier_ = notifier ? std::make_shared<std::function<void(const std::optional<CTCarrier>&)>>(std::move(notifier))
                         : nullptr;
    if (!notifier_) return;
    std::lock_guard lock(state().mutex);
    state().notifiers.push_back(notifier_);
}

void CTTelephonyNetworkInfo::setCarrier(std::optional<CTCarrier> carrier) {
    std::vector<std::shared_ptr<std::function<void(const std::optional<CTCarrier>&)>>> told;
    {
        std::lock_guard lock(state().mutex);
        // An empty carrier still fills the outer optional, so "no SIM" hides the settings until
        // reset.
        state().carrier = carrier;
        std::erase_if(state().notifiers, [](const auto& w) { return w.expired(); });
        for (auto& w : state().notifiers)
            if (auto n = w.lock()) told.push_back(n);
    }
    for (auto& n : told)
        Dispatch::main().async([n, carrier] { (*n)(carrier); });
}

void CTTelephonyNetworkInfo::setRadioAccessTechnology(std::optional<std::string> technology) {
    {
        std::lock_guard lock(state().mutex);
        state().technology = technology;
    }
    // Having no radio is posted as an empty text.
    NotificationCenter::defaultCenter().post(CTRadioAccessTechnologyDidChangeNotification, nullptr, nullptr,
                                             technology.value_or(std::string()));
}

// Drops the overrides only: notifiers stay registered, and nobody is told of the change.
void CTTelephonyNetworkInfo::reset() {
    std::lock_guard lock(state().mutex);
    state().carrier.reset();
    state().technology.reset();
}

}  // namespace platform
