#include "platform/device/location/LocationManager.h"

#include <cmath>
#include <mutex>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"

namespace platform {

namespace {

std::mutex& stateMutex() {
    static std::mutex m;
    return m;
}
std::optional<LocationManager::Simulation>& simulationSlot() {
    static std::optional<LocationManager::Simulation> s;
    return s;
}
// The user's answer to a permission request made while undecided.
std::optional<AuthorizationStatus>& answeredSlot() {
    static std::optional<AuthorizationStatus> s;
    return s;
}

AuthorizationStatus statusNamed(const std::string& name) {
    if (name == "notDetermined") return AuthorizationStatus::NotDetermined;
    if (name == "restricted") return AuthorizationStatus::Restricted;
    if (name == "denied") return AuthorizationStatus::Denied;
    if (name == "authorizedAlways") return AuthorizationStatus::AuthorizedAlways;
    if (name != "authorizedWhenInUse") Log::system().warn("device.location_authorization: unknown value \"{}\"", name);
    return AuthorizationStatus::AuthorizedWhenInUse;
}

LocationManager::Simulation currentOutcome() {
    {
        std::lock_guard lock(stateMutex());
        if (simulationSlot()) return *simulationSlot();
    }
    auto& settings = Settings::shared();
    LocationManager::Simulation s;
    s.authorization = statusNamed(settings.string("device.location_authorization"));
    s.servicesEnabled = settings.boolean("device.location_services_enabled");
    Value lat = settings.value("device.location_latitude"), lon = settings.value("device.location_longitude");
    if (lat.is_number() && lon.is_number()) {
        Location fix;
        fix.latitude = lat.get<double>();
        fix.longitude = lon.get<double>();
        fix.altitude = settings.real("device.location_altitude");
        fix.horizontalAccuracy = settings.real("device.location_accuracy");
        fix.verticalAccuracy = fix.horizontalAccuracy;
        s.position = fix;
    }
    return s;
}

bool refused(AuthorizationStatus status) {
    return status == AuthorizationStatus::Denied || status == AuthorizationStatus::Restricted;
}

Error deniedError() { return Error{kLocationErrorDomain, kLocationErrorDenied, "the user refused access to the location"}; }
Error serviceError(long code, std::string message) { return Error{kLocationServiceErrorDomain, code, std::move(message)}; }

RunLoop::Duration seconds(double s) {
    return std::chrono::duration_cast<RunLoop::Duration>(std::chrono::duration<double>(s));
}

double distanceMetres(double lat1, double lon1, double lat2, double lon2) {
    constexpr double kEarthRadius = 6371000.0, kRad = M_PI / 180.0;
    double dLat = (lat2 - lat1) * kRad, dLon = (lon2 - lon1) * kRad;
    double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
               std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(a)));
}

const Value& geocodeTable() {
    static const Value table = [] {
        auto path = Bundle::main()->pathForResource("ReverseGeocode", "json");
        auto text = path ? Files::readText(*path) : std::nullopt;
        Value parsed = text ? Value::parse(*text, nullptr, false) : Value();
        if (!parsed.is_object() || !parsed.value("places", Value()).is_array()) {
            Log::system().error("ReverseGeocode.json missing or unreadable: no place can be found");
            return Value::array();
        }
        return parsed["places"];
    }();
    return table;
}

}  // namespace

struct LocationManager::Request {
    LocatingCompletion completion;
    bool withReGeocode = false;
    RunLoop::CallId timer = 0;
    RunLoop::CallId step = 0;
    bool done = false;
};

void LocationManager::setSimulation(std::optional<Simulation> simulation) {
    std::lock_guard lock(stateMutex());
    simulationSlot() = std::move(simulation);
    answeredSlot().reset();
}

std::shared_ptr<LocationManager> LocationManager::create() { return std::shared_ptr<LocationManager>(new LocationManager()); }

LocationManager::~LocationManager() {
    if (pendingUpdate_) RunLoop::main().cancel(pendingUpdate_);
    if (request_) {
        RunLoop::main().cancel(request_->timer);
        RunLoop::main().cancel(request_->step);
    }
}

AuthorizationStatus LocationManager::authorizationStatus() {
    auto status = currentOutcome().authorization;
    std::lock_guard lock(stateMutex());
    if (status == AuthorizationStatus::NotDetermined && answeredSlot()) return *answeredSlot();
    return status;
}

bool LocationManager::locationServicesEnabled() { return currentOutcome().servicesEnabled; }

void LocationManager::requestWhenInUseAuthorization() {
    bool granted = false;
    {
        std::lock_guard lock(stateMutex());
        if (!answeredSlot()) {
            answeredSlot() = AuthorizationStatus::AuthorizedWhenInUse;
            granted = true;
        }
    }
    if (granted && updating_ && !pendingUpdate_) startUpdatingLocation();  // updates were waiting for the answer
}

void LocationManager::startUpdatingLocation() {
    updating_ = true;
    if (pendingUpdate_) RunLoop::main().cancel(pendingUpdate_);
    auto outcome = currentOutcome();
    std::weak_ptr<LocationManager> weak = weak_from_this();
    pendingUpdate_ = RunLoop::main().schedule(outcome.positionDelay, [weak, outcome] {
        auto self = weak.lock();
        if (!self) return;
        self->pendingUpdate_ = 0;
        if (!self->updating_) return;
        auto status = authorizationStatus();
        if (status == AuthorizationStatus::NotDetermined) return;  // waits for the user's answer
        auto delegate = self->delegate();
        if (!delegate) return;
        if (refused(status)) {
            delegate->locationManagerDidFailWithError(*self, deniedError());
        } else if (!outcome.position) {
            delegate->locationManagerDidFailWithError(
                *self, Error{kLocationErrorDomain, kLocationErrorLocationUnknown, "no position could be found"});
        } else {
            Location fix = *outcome.position;
            fix.timestamp = Clock::now();
            delegate->locationManagerDidUpdateLocations(*self, {fix});
        }
    });
}

void LocationManager::stopUpdatingLocation() {
    updating_ = false;
    if (pendingUpdate_) RunLoop::main().cancel(pendingUpdate_);
    pendingUpdate_ = 0;
}

void LocationManager::requestLocationWithReGeocode(bool withReGeocode, LocatingCompletion completion) {
    if (request_) finish(request_, std::nullopt, std::nullopt, serviceError(kLocationServiceCanceled, "canceled"));
    auto request = std::make_shared<Request>();
    request->completion = std::move(completion);
    request->withReGeocode = withReGeocode;
    request_ = request;

    auto outcome = currentOutcome();
    std::weak_ptr<LocationManager> weak = weak_from_this();
    if (locationTimeout_ > 0)
        request->timer = RunLoop::main().schedule(seconds(locationTimeout_), [weak, request] {
            if (auto self = weak.lock())
                self->finish(request, std::nullopt, std::nullopt, serviceError(kLocationServiceTimeOut, "location timed out"));
        });
    request->step = RunLoop::main().schedule(outcome.positionDelay, [weak, request, outcome] {
        auto self = weak.lock();
        if (!self) return;
        auto status = authorizationStatus();
        if (refused(status) || status == AuthorizationStatus::NotDetermined) return self->finish(request, {}, {}, deniedError());
        if (!outcome.position)
            return self->finish(request, {}, {}, serviceError(kLocationServiceLocateFailed, "no position could be found"));
        Location fix = *outcome.position;
        fix.timestamp = Clock::now();
        if (!request->withReGeocode) return self->finish(request, fix, {}, {});
        self->geocode(request, fix);
    });
}

void LocationManager::geocode(const std::shared_ptr<Request>& request, Location fix) {
    RunLoop::main().cancel(request->timer);
    request->timer = 0;
    auto outcome = currentOutcome();
    std::weak_ptr<LocationManager> weak = weak_from_this();
    if (reGeocodeTimeout_ > 0)
        request->timer = RunLoop::main().schedule(seconds(reGeocodeTimeout_), [weak, request, fix] {
            if (auto self = weak.lock())
                self->finish(request, fix, std::nullopt, serviceError(kLocationServiceTimeOut, "reverse geocoding timed out"));
        });
    request->step = RunLoop::main().schedule(outcome.reGeocodeDelay, [weak, request, fix, outcome] {
        auto self = weak.lock();
        if (!self) return;
        if (!outcome.geocoderReachable)
            return self->finish(request, fix, {}, serviceError(kLocationServiceCannotConnectToHost, "the geocoder cannot be reached"));
        auto place = reverseGeocode(fix.latitude, fix.longitude);
        if (!place) return self->finish(request, fix, {}, serviceError(kLocationServiceReGeocodeFailed, "no place at this position"));
        self->finish(request, fix, place, {});
    });
}

void LocationManager::finish(std::shared_ptr<Request> request, std::optional<Location> location,
                             std::optional<ReGeocode> place, std::optional<Error> error) {
    if (request->done) return;
    request->done = true;
    RunLoop::main().cancel(request->timer);
    RunLoop::main().cancel(request->step);
    if (request_ == request) request_.reset();
    auto completion = std::move(request->completion);
    if (completion)
        RunLoop::main().post([completion, location, place, error] { completion(location, place, error); });
}

std::optional<ReGeocode> LocationManager::reverseGeocode(double latitude, double longitude) {
    const Value* nearest = nullptr;
    double best = 0;
    for (const auto& p : geocodeTable()) {
        if (!p.is_object() || !p.value("latitude", Value()).is_number() || !p.value("longitude", Value()).is_number()) continue;
        double d = distanceMetres(latitude, longitude, p["latitude"].get<double>(), p["longitude"].get<double>());
        if (d > p.value("radius", 0.0) || (nearest && d >= best)) continue;
        nearest = &p;
        best = d;
    }
    if (!nearest) return std::nullopt;
    auto text = [&](const char* key) { return nearest->value(key, std::string()); };
    return ReGeocode{text("formattedAddress"), text("country"), text("province"), text("city"),
                     text("district"),         text("township"), text("street"),  text("number"),
                     text("POIName"),          text("citycode"), text("adcode")};
}

}  // namespace platform
