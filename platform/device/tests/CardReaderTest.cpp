#include <atomic>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "platform/crypto/Hex.h"
#include "platform/device/cardreader/CardReader.h"
#include "platform/device/cardreader/SEService.h"
#include "platform/device/cardreader/SimulatedBand.h"
#include "platform/device/tests/DeviceTestSupport.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/TestSupport.h"

using namespace platform;

namespace {

Bytes hex(const std::string& text) { return Hex::decode(text).value(); }
std::string hex(const Bytes& bytes) { return Hex::encode(ByteView(bytes.data(), bytes.size()), Hex::Case::Upper); }

const Bytes kTransitAid = {0x03, 0x13, 0x45, 0x46, 0x51, 0x31};

struct Events : CardReaderDelegate, SEServiceCallback {
    std::atomic<int> connected{0}, disconnected{0}, decodeErrors{0}, services{0};
    std::atomic<bool> allOnMain{true}, serviceOnMain{false};
    void onDeviceConnected() override { note(connected); }
    void onDeviceDisconnected() override { note(disconnected); }
    void onDecodeError(int) override { note(decodeErrors); }
    void serviceConnected(SEService&) override {
        serviceOnMain = RunLoop::isMainThread();
        ++services;
    }
    void note(std::atomic<int>& counter) {
        allOnMain = allOnMain && RunLoop::isMainThread();
        ++counter;
    }
};

class CardReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        CardReader::shared().reset();
        SimulatedBands::shared().removeAll();
        band_ = std::make_shared<SimulatedBand>("ME-Band 01", "6F2A-11");
        // The transit application answers its reads; its SELECT carries a short FCI.
        band_->secureElement().addApplication(kTransitAid,
                                              {{"00B0850000", "0000000000000000000000002A9000"},
                                               {"805C000204", "000013889000"}},
                                              hex("6F0A840603134546513101"));
        SimulatedBands::shared().add(band_);
        CardReader::shared().setDelegate(events_);
    }
    void TearDown() override { CardReader::shared().reset(); }

    // Connecting blocks: it runs off the main thread, as the screen runs it.
    static bool connectInBackground(const std::string& identifier) {
        auto result = std::async(std::launch::async, [identifier] { return CardReader::shared().connect(identifier); });
        return result.get();
    }

    std::shared_ptr<SEChannel> openTransitChannel() {
        auto service = SEService::create(events_, CardReader::shared().icCardModule());
        EXPECT_TRUE(platform::testing::waitFor([&] { return events_->services > 0; }));
        auto readers = service->getReaders();
        EXPECT_EQ(readers.size(), 1u);
        if (readers.empty()) return nullptr;
        auto session = readers[0]->openSession();
        EXPECT_TRUE(session);
        Error error;
        auto channel = session->openLogicalChannel(kTransitAid, &error);
        EXPECT_TRUE(channel) << error;
        session_ = session;
        return channel;
    }

    std::shared_ptr<SimulatedBand> band_;
    std::shared_ptr<Events> events_ = std::make_shared<Events>();
    std::shared_ptr<SESession> session_;
};

TEST_F(CardReaderTest, ScanConnectAndTalkToTheTransitApplication) {
    auto& reader = CardReader::shared();
    EXPECT_EQ(reader.bluetoothState(), 0);  // the first question readies Bluetooth
    EXPECT_EQ(reader.bluetoothState(), 1);
    ASSERT_TRUE(reader.startScan());
    reader.stopScan();
    EXPECT_EQ(reader.foundDevices(), (std::map<std::string, std::string>{{"ME-Band 01", "6F2A-11"}}));

    ASSERT_TRUE(connectInBackground("6F2A-11"));
    ASSERT_TRUE(platform::testing::waitFor([&] { return events_->connected == 1; }));
    auto channel = openTransitChannel();
    ASSERT_TRUE(channel);
    EXPECT_FALSE(events_->serviceOnMain);  // the service reports on the kit's thread
    EXPECT_TRUE(events_->allOnMain);

    // The card answered the SELECT of its application with its FCI and 90 00.
    const std::string select = hex(channel->getSelectResponse());
    EXPECT_EQ(select.substr(select.size() - 4), "9000");
    EXPECT_EQ(select, "6F0A8406031345465131019000");

    // Commands travel on the logical channel (class byte 01) and the application sees them as sent.
    auto answer = std::async(std::launch::async, [&] { return channel->transmit(hex("00B0850000")); }).get();
    ASSERT_TRUE(answer);
    EXPECT_EQ(hex(*answer), "0000000000000000000000002A9000");
    EXPECT_EQ(hex(*channel->transmit(hex("00B2010C00"))), "6D00");  // not in the application's table
    const auto seen = band_->secureElement().receivedCommands();
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], "0070000001");                   // MANAGE CHANNEL open
    EXPECT_EQ(seen[1], "01A4040006031345465131" "00");  // SELECT on channel 1
    EXPECT_EQ(seen[2], "01B0850000");

    EXPECT_TRUE(reader.refreshBalance());
    EXPECT_EQ(band_->balanceRefreshes(), 1);
}

TEST_F(CardReaderTest, RefusalsLeaveNothingOpen) {
    auto& reader = CardReader::shared();
    ASSERT_TRUE(connectInBackground("6F2A-11"));
    auto service = SEService::create(events_, reader.icCardModule());
    ASSERT_TRUE(platform::testing::waitFor([&] { return events_->services > 0; }));
    auto session = service->getReaders().at(0)->openSession();

    // An application the card lacks: no channel, and the one it opened for the try is closed again.
    Error error;
    EXPECT_FALSE(session->openLogicalChannel(hex("A000000333010101"), &error));
    EXPECT_EQ(error.code, kSecureElementNoSuchApplication);
    EXPECT_EQ(band_->secureElement().openChannelCount(), 0);

    // A channel may not switch applications or channels behind the session's back.
    auto channel = session->openLogicalChannel(kTransitAid);
    ASSERT_TRUE(channel);
    EXPECT_FALSE(channel->transmit(hex("00A4040006A00000000101")));
    EXPECT_FALSE(channel->transmit(hex("0070800001")));
    session->closeChannels();
    EXPECT_TRUE(channel->isClosed());
    EXPECT_FALSE(channel->transmit(hex("00B0850000")));
    EXPECT_EQ(band_->secureElement().openChannelCount(), 0);

    // Bluetooth off, an unknown band, a band that refuses: no connection.
    reader.disconnect();
    band_->setAcceptsConnections(false);
    EXPECT_FALSE(connectInBackground("6F2A-11"));
    EXPECT_FALSE(connectInBackground("no-such-band"));
    devicetest::ScopedSetting off("device.bluetooth_state", "off");
    reader.bluetoothState();
    EXPECT_EQ(reader.bluetoothState(), 2);
    EXPECT_FALSE(reader.startScan());
    band_->setAcceptsConnections(true);
    EXPECT_FALSE(connectInBackground("6F2A-11"));
}

TEST_F(CardReaderTest, ABandLeavingRangeDisconnectsAndItsChannelsStayClosed) {
    auto& reader = CardReader::shared();
    ASSERT_TRUE(connectInBackground("6F2A-11"));
    auto channel = openTransitChannel();
    ASSERT_TRUE(channel);

    band_->raiseDecodeError(7);
    ASSERT_TRUE(platform::testing::waitFor([&] { return events_->decodeErrors == 1; }));

    band_->setInRange(false);
    ASSERT_TRUE(platform::testing::waitFor([&] { return events_->disconnected == 1; }));
    EXPECT_FALSE(reader.isConnected());
    EXPECT_TRUE(channel->isClosed());
    EXPECT_FALSE(channel->transmit(hex("00B0850000")));
    EXPECT_FALSE(reader.refreshBalance());

    // Back in range and connected again: what belonged to the old connection does not come back.
    band_->setInRange(true);
    ASSERT_TRUE(connectInBackground("6F2A-11"));
    EXPECT_TRUE(channel->isClosed());
    EXPECT_TRUE(events_->allOnMain);
}

}  // namespace
