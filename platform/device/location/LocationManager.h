#pragma once
// The device's location service. Positions come from the settings
// "device.location_*" (latitude, longitude, altitude, accuracy and the
// authorisation the user gave); reverse geocoding looks the position up in the
// resource "ReverseGeocode.json" (the nearest place whose radius covers it).
// Tests replace the outcome with setSimulation().
//
// Two ways to ask: continuous updates reported to the delegate (one fix per
// start here), and a one-shot request with time-outs that answers a
// completion once. Everything is reported on the main run loop.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/device/location/Location.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/RunLoop.h"

namespace platform {

enum class AuthorizationStatus { NotDetermined, Restricted, Denied, AuthorizedAlways, AuthorizedWhenInUse };

// Errors of the position service: code 0 no position could be found, 1 the
// user refused access.
inline constexpr const char* kLocationErrorDomain = "kCLErrorDomain";
enum LocationErrorCode : long { kLocationErrorLocationUnknown = 0, kLocationErrorDenied = 1 };

// Errors of the one-shot request and of reverse geocoding.
inline constexpr const char* kLocationServiceErrorDomain = "LocationServiceErrorDomain";
enum LocationServiceErrorCode : long {
    kLocationServiceLocateFailed = 2,
    kLocationServiceReGeocodeFailed = 3,
    kLocationServiceTimeOut = 4,
    kLocationServiceCanceled = 5,
    kLocationServiceCannotConnectToHost = 7,
};

// The best accuracy the device offers (a negative number of metres, as on the phone).
inline constexpr double kLocationAccuracyBest = -1;

class LocationManager;

class LocationManagerDelegate {
public:
    virtual ~LocationManagerDelegate() = default;
    virtual void locationManagerDidUpdateLocations(LocationManager&, const std::vector<Location>&) {}
    virtual void locationManagerDidFailWithError(LocationManager&, const Error&) {}
};

class LocationManager : public std::enable_shared_from_this<LocationManager> {
public:
    // What the service reports, in place of the settings.
    struct Simulation {
        std::optional<Location> position;  // none: no fix can be found
        AuthorizationStatus authorization = AuthorizationStatus::AuthorizedWhenInUse;
        RunLoop::Duration positionDelay{0};   // until a fix arrives
        RunLoop::Duration reGeocodeDelay{0};  // until the geocoder answers
        bool geocoderReachable = true;        // false: no network for geocoding
        bool servicesEnabled = true;          // the phone's location switch
    };
    static void setSimulation(std::optional<Simulation> simulation);

    // Answer of the one-shot request: the fix, the place when geocoding was
    // asked for and found it, and the error when either failed.
    using LocatingCompletion =
        std::function<void(std::optional<Location>, std::optional<ReGeocode>, std::optional<Error>)>;

    static std::shared_ptr<LocationManager> create();
    ~LocationManager();

    static AuthorizationStatus authorizationStatus();
    // The phone's own location switch (setting "device.location_services_enabled").
    static bool locationServicesEnabled();
    // Whether the when-in-use permission request is offered (it is here).
    bool respondsToRequestWhenInUseAuthorization() const { return true; }
    // An undecided user allows it; a decision already made stands.
    void requestWhenInUseAuthorization();

    std::shared_ptr<LocationManagerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<LocationManagerDelegate> delegate) { delegate_ = std::move(delegate); }
    double desiredAccuracy() const { return desiredAccuracy_; }
    void setDesiredAccuracy(double metres) { desiredAccuracy_ = metres; }

    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdatingLocation() const { return updating_; }

    // Seconds; 0 waits without limit.
    double locationTimeout() const { return locationTimeout_; }
    void setLocationTimeout(double seconds) { locationTimeout_ = seconds; }
    double reGeocodeTimeout() const { return reGeocodeTimeout_; }
    void setReGeocodeTimeout(double seconds) { reGeocodeTimeout_ = seconds; }
    // A request still running is answered with kLocationServiceCanceled first.
    void requestLocationWithReGeocode(bool withReGeocode, LocatingCompletion completion);

    // The place at a position, from the resource table.
    static std::optional<ReGeocode> reverseGeocode(double latitude, double longitude);

private:
    LocationManager() = default;
    struct Request;
    void finish(std::shared_ptr<Request> request, std::optional<Location> location,
                std::optional<ReGeocode> place, std::optional<Error> error);
    void geocode(const std::shared_ptr<Request>& request, Location location);

    std::weak_ptr<LocationManagerDelegate> delegate_;
    double desiredAccuracy_ = 100;
    bool updating_ = false;
    RunLoop::CallId pendingUpdate_ = 0;
    double locationTimeout_ = 10;
    double reGeocodeTimeout_ = 5;
    std::shared_ptr<Request> request_;
};

}  // namespace platform
