#pragma once
// A wristband in Bluetooth range: its advertised name and identifier, its
// secure element, and what tests make it do (refuse connections, leave range,
// report a decode error). SimulatedBands is the air around the phone: the
// bands the scan finds. At first use it takes the bands of the JSON file named
// by the setting "device.card_reader_bands" (empty: none):
//   [{"name": "ME-Band", "identifier": "...", "applications":
//     [{"aid": "A000...", "select": "6F10...", "replies": {"00B0850000": "...9000"}}]}]
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/device/cardreader/SimulatedSecureElement.h"

namespace platform {

class SimulatedBand {
public:
    SimulatedBand(std::string name, std::string identifier)
        : name_(std::move(name)), identifier_(std::move(identifier)) {}

    const std::string& name() const { return name_; }
    const std::string& identifier() const { return identifier_; }
    SimulatedSecureElement& secureElement() { return secureElement_; }

    bool acceptsConnections() const { return acceptsConnections_; }
    void setAcceptsConnections(bool v) { acceptsConnections_ = v; }
    bool inRange() const { return inRange_; }
    // Leaving range drops a connection to the band (the reader reports it).
    void setInRange(bool v);
    // Asks the connected reader to report a decode error.
    void raiseDecodeError(int code);

    int balanceRefreshes() const { return balanceRefreshes_; }
    void countBalanceRefresh() { ++balanceRefreshes_; }

private:
    std::string name_, identifier_;
    SimulatedSecureElement secureElement_;
    std::atomic<bool> acceptsConnections_{true}, inRange_{true};
    std::atomic<int> balanceRefreshes_{0};
};

class SimulatedBands {
public:
    static SimulatedBands& shared();

    void add(std::shared_ptr<SimulatedBand> band);
    void removeAll();
    std::vector<std::shared_ptr<SimulatedBand>> inRange() const;
    std::shared_ptr<SimulatedBand> find(const std::string& identifier) const;

private:
    SimulatedBands();
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<SimulatedBand>> bands_;
};

}  // namespace platform
