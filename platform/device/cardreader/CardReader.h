#pragma once
// The wristband reader kit: Bluetooth state and scanning, the one shared
// reader that connects to a band, and its IC-card module, through which the
// secure-element service (SEService) reaches the band's card.
//
// Connecting and every card exchange block their thread; callers keep them off
// the main thread. Device connected and disconnected and the decode error
// reach the delegate on the main thread.
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/ValueForward.h"

namespace platform {

class SimulatedBand;

class CardReaderDelegate {
public:
    virtual ~CardReaderDelegate() = default;
    virtual void onDeviceConnected() {}
    virtual void onDeviceDisconnected() {}
    virtual void onDecodeError(int /*code*/) {}
    virtual void onErrorErrorMessage(int /*code*/, const std::string& /*message*/) {}
    virtual void onErrorError(const Value& /*first*/, const Value& /*second*/) {}
};

// The reader's card interface. A connection has a number; what was opened on
// one connection does not work on a later one.
class ICCardModule {
public:
    std::shared_ptr<SimulatedBand> band() const;
    std::uint64_t connection() const;
};

class CardReader {
public:
    static CardReader& shared();

    // 1 when Bluetooth is on, 2 when off, 0 otherwise. The first call readies
    // the stack and answers 0; the state comes from "device.bluetooth_state".
    int bluetoothState();
    // False when Bluetooth is not on.
    bool startScan();
    void stopScan();
    // Name -> identifier of every band seen since the scan started.
    std::map<std::string, std::string> foundDevices();

    void setDelegate(std::weak_ptr<CardReaderDelegate> delegate);
    // Blocks until connected; false when Bluetooth is off or the band is not
    // there or refuses.
    bool connect(const std::string& identifier);
    void disconnect();
    bool isConnected() const;
    std::shared_ptr<ICCardModule> icCardModule() const { return module_; }

    int runState() const;  // 0 when idle
    void stop();
    void start();
    // Asks the band to refresh the balance it shows; false without a band.
    bool refreshBalance(std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // The kit's own thread, where the secure-element service reports.
    DispatchQueue& kitQueue() { return *kitQueue_; }
    // Runs `task` on the kit's thread once `delay` has passed on the phone's
    // clock (the main loop's, which tests move on), as a timer of that thread.
    void afterOnKitQueue(RunLoop::Duration delay, Task task);

    // Events from the simulated band.
    void bandLeftRange(const SimulatedBand& band);
    void bandReportedDecodeError(const SimulatedBand& band, int code);

    // Forgets the connection, the scan and the readied stack, without events (tests).
    void reset();

private:
    friend class ICCardModule;
    CardReader();
    void tellDelegate(std::function<void(CardReaderDelegate&)> call);

    mutable std::mutex mutex_;
    std::weak_ptr<CardReaderDelegate> delegate_;
    std::shared_ptr<SimulatedBand> connected_;
    std::uint64_t connection_ = 0;
    std::shared_ptr<ICCardModule> module_ = std::make_shared<ICCardModule>();
    std::shared_ptr<DispatchQueue> kitQueue_;
    bool ready_ = false;
    bool scanning_ = false;
    std::map<std::string, std::string> found_;
    int runState_ = 0;
};

}  // namespace platform
