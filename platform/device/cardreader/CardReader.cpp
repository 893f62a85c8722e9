/*
 * Manages the link to one simulated band at a time, along with scan results and a delegate. One
 * mutex guards this state and is released before any method that takes it again is called.
 * Delegate calls are posted to the main queue. A counter rises with each connect, disconnect and
 * reset, so a card module can tell the present connection from an earlier one.
 */
#include "platform/device/cardreader/CardReader.h"

#include "platform/device/cardreader/SimulatedBand.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"

namespace platform {

std::shared_ptr<SimulatedBand> ICCardModule::band() const {
    auto& reader = CardReader::shared();
    std::lock_guard lock(reader.mutex_);
    // The caller gets shared ownership, so the band stays alive even if it is disconnected during
    // use.
    return reader.connected_;
}

std::uint64_t ICCardModule::connection() const {
    auto& reader = CardReader::shared();
    std::lock_guard lock(reader.mutex_);
    return reader.connection_;
}

CardReader& CardReader::shared() {
    static CardReader reader;
    return reader;
}

CardReader::CardReader() : kitQueue_(Dispatch::serial("card-reader-kit")) {}

int CardReader::bluetoothState() {
    std::lock_guard lock(mutex_);
    // The first call after creation or reset answers 0 whatever the setting says; later calls read
    // the setting.
    if (!ready_) {
        ready_ = true;
        return 0;
    }
    const std::string state = Settings::shared().string("device.bluetooth_state");
    return state == "on" ? 1 : state == "off" ? 2 : 0;
}

bool CardReader::startScan() {
    if (Settings::shared().string("device.bluetooth_state") != "on") return false;
    std::lock_guard lock(mutex_);
    scanning_ = true;
    found_.clear();
    return true;
}

void CardReader::stopScan() {
    // Runs while scanning_ is still true, or nothing would be added, and before the lock, which
    // foundDevices takes itself.
    foundDevices();  // what is in range at the stop was seen
    std::lock_guard lock(mutex_);
    scanning_ = false;
}

std::map<std::string, std::string> CardReader::foundDevices() {
    const auto bands = SimulatedBands::shared().inRange();
    std::lock_guard lock(mutex_);
    // Results pile up during a scan: a band that leaves range stays listed until the next
    // startScan. The name is the key, so of two bands with the same name the later one remains.
    if (scanning_)
        for (const auto& b : bands) found_[b->name()] = b->identifier();
    return found_;
}

void CardReader::setDelegate(std::weak_ptr<CardReaderDelegate> delegate) {
    std::lock_guard lock(mutex_);
    delegate_ = std::move(delegate);
}

void CardReader::tellDelegate(std::function<void(CardReaderDelegate&)> call) {
    std::weak_ptr<CardReaderDelegate> delegate;
    {
        std::lock_guard lock(mutex_);
        delegate = delegate_;
    }
    // The delegate is held weakly, so a message to one destroyed meanwhile is dropped.
    Dispatch::main().async([delegate, call = std::move(call)] {
        if (auto d = delegate.lock()) call(*d);
    });
}

bool CardReader::connect(const std::string& identifier) {
    if (Settings::shared().string("device.bluetooth_state") != "on") return false;
    auto band = SimulatedBands::shared().find(identifier);
    // Checked before the current link is touched, so a failed attempt leaves an existing
    // connection in place.
    if (!band || !band->inRange() || !band->acceptsConnections()) {
        Log::system().info("card reader: connecting to {} failed", identifier);
        return false;
    }
    // The old band's disconnect message is queued before the new connect message. Replacing a band
    // raises the counter twice, for example from 4 to 6.
    if (isConnected()) disconnect();
    {
        std::lock_guard lock(mutex_);
        connected_ = band;
        ++connection_;
    }
    band->secureElement().reset();
    tellDelegate([](CardReaderDelegate& d) { d.onDeviceConnected(); });
    return true;
}

void CardReader::disconnect() {
    std::shared_ptr<SimulatedBand> band;
    {
        std::lock_guard lock(mutex_);
        band = std::move(connected_);
        connected_.reset();
        // Raised even when no band was connected, though the delegate hears nothing in that case.
        ++connection_;
    }
    if (!band) return;
    band->secureElement().reset();
    tellDelegate([](CardReaderDelegate& d) { d.onDeviceDisconnected(); });
}

void CardReader::afterOnKitQueue(RunLoop::Duration delay, Task task) {
    // A copy of the queue handle goes into the timer, so the callback does not need this object.
    auto queue = kitQueue_;
    // The main run loop only does the waiting; the task itself runs on the kit queue.
    RunLoop::main().schedule(delay, [queue, task = std::move(task)]() mutable { queue->async(std::move(task)); }, true);
}

bool CardReader::isConnected() const {
    std::lock_guard lock(mutex_);
    return connected_ != nullptr;
}

int CardReader::runState() const {
    std::lock_guard lock(mutex_);
    return runState_;
}

void CardReader::stop() {
    std::lock_guard lock(mutex_);
    runState_ = 0;
}

void CardReader::start() {
    std::lock_guard lock(mutex_);
    runState_ = 1;
}

bool CardReader::refreshBalance(std::chrono::milliseconds) {
    std::shared_ptr<SimulatedBand> band;
    {
        std::lock_guard lock(mutex_);
        band = connected_;
    }
    if (!band) return false;
    band->countBalanceRefresh();
    return true;
}

void CardReader::bandLeftRange(const SimulatedBand& band) {
    bool ours;
    {
        std::lock_guard lock(mutex_);
        // Compares identity, so another band leaving range does not end this connection. The
        // disconnect follows outside the lock because it takes the mutex itself.
        ours = connected_.get() == &band;
    }
    if (ours) disconnect();
}

void CardReader::bandReportedDecodeError(const SimulatedBand& band, int code) {
    {
        std::lock_guard lock(mutex_);
        if (connected_.get() != &band) return;
    }
    tellDelegate([code](CardReaderDelegate& d) { d.onDecodeError(code); });
}

void CardReader::reset() {
    std::lock_guard lock(mutex_);
    // Unlike disconnect(), this drops the band without telling the delegate.
    connected_.reset();
    ++connection_;
    ready_ = scanning_ = false;
    found_.clear();
    runState_ = 0;
    delegate_.reset();
}

}  // namespace platform
