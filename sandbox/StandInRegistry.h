#pragma once
// Every stand-in that pelix-sandbox serves. A stand-in registers itself from
// its own source file:
//
//   static sandbox::StandInRegistration registration{"msgport", [] { return std::make_unique<MsgPortStandIn>(); }};
//
// and its library is linked whole into pelix-sandbox (pelix_sandbox_stand_ins
// in sandbox/CMakeLists.txt) so that the registration is not dropped.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sandbox/StandInServer.h"

namespace sandbox {

// A stand-in that speaks a protocol of its own on a socket (not HTTP).
class StandInService {
public:
    virtual ~StandInService() = default;
    virtual void start() = 0;  // throws std::runtime_error when it cannot listen
    virtual void stop() = 0;
    virtual std::string address() const = 0;  // where it listens, for the listing
};

struct StandInEntry {
    std::string name;
    // A configured server, not started. Its Options choose host and port (a
    // fixed port from a setting when the application must find it).
    std::function<std::unique_ptr<StandInServer>()> create;
    // Instead of `create`, for a stand-in that is not an HTTP server.
    std::function<std::unique_ptr<StandInService>()> createService = nullptr;
};

class StandInRegistry {
public:
    static StandInRegistry& shared();

    void add(StandInEntry entry);
    std::vector<StandInEntry> entries() const;  // by name

private:
    mutable std::mutex mutex_;
    std::vector<StandInEntry> entries_;
};

struct StandInRegistration {
    StandInRegistration(std::string name, std::function<std::unique_ptr<StandInServer>()> create) {
        StandInRegistry::shared().add(StandInEntry{std::move(name), std::move(create)});
    }
};

struct StandInServiceRegistration {
    StandInServiceRegistration(std::string name, std::function<std::unique_ptr<StandInService>()> create) {
        StandInRegistry::shared().add(StandInEntry{std::move(name), nullptr, std::move(create)});
    }
};

}  // namespace sandbox
