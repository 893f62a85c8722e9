#pragma once
// Every stand-in that pelix-sandbox serves. A stand-in registers itself from
// its own source file, with the setting that holds its port and the
// application settings that must point at it:
//
//   static sandbox::StandInRegistration registration{"msgport", "sandbox.msgport_port",
//       {{"transport.server_base_url", "{origin}"}},
//       [](int port) { ... return std::make_unique<MsgPortStandIn>(options); }};
//
// and its library is linked whole into pelix-sandbox (pelix_sandbox_stand_ins
// in sandbox/CMakeLists.txt) so that the registration is not dropped.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sandbox/StandInServer.h"

namespace sandbox {

// A stand-in that speaks a protocol of its own on a socket (not HTTP).
class StandInService {
public:
    virtual ~StandInService() = default;
    virtual void start() = 0;  // throws std::runtime_error when it cannot listen
    virtual void stop() = 0;
    virtual std::string address() const = 0;  // "scheme://host:port", for the listing
    // Throws std::invalid_argument for a fault the stand-in cannot show.
    virtual void setFault(Fault fault) {
        if (fault != Fault::None) throw std::invalid_argument("shows no faults");
    }
};

// An application setting that names a stand-in: its key and the form of its
// value, where "{origin}" stands for "scheme://host:port", "{address}" for
// "host:port", "{host}" and "{port}" for themselves.
struct AppSetting {
    std::string key;
    std::string form;
};

struct StandInEntry {
    std::string name;
    // The setting that holds the stand-in's fixed port (0: a free one).
    std::string portSetting;
    std::vector<AppSetting> appSettings;
    // A configured server on `port`, not started.
    std::function<std::unique_ptr<StandInServer>(int port)> create;
    // Instead of `create`, for a stand-in that is not an HTTP server.
    std::function<std::unique_ptr<StandInService>(int port)> createService = nullptr;

    // The port to listen on: the setting's, or 0 when "sandbox.free_ports" is on.
    int port() const;
};

// The folder of a stand-in's fixtures (PELIX_SANDBOX_FIXTURES_ROOT/NAME when
// that is set in the environment, else the source tree's sandbox/fixtures/NAME).
std::filesystem::path fixturesFolder(std::string_view standIn);

// A fixture's text with its "{{address:NAME}}" filled in; nullopt when unreadable.
std::optional<std::string> readFixture(const std::filesystem::path& file);

// The form of an application setting filled in from a stand-in's origin.
std::string settingValue(const std::string& form, const std::string& origin);

class StandInRegistry {
public:
    static StandInRegistry& shared();

    void add(StandInEntry entry);
    std::vector<StandInEntry> entries() const;  // by name

    // Where a started stand-in listens ("scheme://host:port"), for the fixtures
    // that name another stand-in; "" forgets it.
    void setOrigin(const std::string& name, const std::string& origin);
    // The running stand-in's "host:port"; one that runs nowhere in this
    // process is named by its fixed port.
    std::string address(const std::string& name) const;
    // Replaces each "{{address:NAME}}" in a fixture's text by address(NAME).
    std::string expandAddresses(std::string text) const;

private:
    mutable std::mutex mutex_;
    std::vector<StandInEntry> entries_;
    std::map<std::string, std::string> origins_;
};

struct StandInRegistration {
    StandInRegistration(std::string name, std::string portSetting, std::vector<AppSetting> appSettings,
                        std::function<std::unique_ptr<StandInServer>(int port)> create) {
        StandInRegistry::shared().add(
            StandInEntry{std::move(name), std::move(portSetting), std::move(appSettings), std::move(create)});
    }
};

struct StandInServiceRegistration {
    StandInServiceRegistration(std::string name, std::string portSetting, std::vector<AppSetting> appSettings,
                               std::function<std::unique_ptr<StandInService>(int port)> create) {
        StandInRegistry::shared().add(StandInEntry{std::move(name), std::move(portSetting), std::move(appSettings),
                                                   nullptr, std::move(create)});
    }
};

}  // namespace sandbox
