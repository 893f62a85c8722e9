#pragma once
// The usage-statistics client: sessions and page visits, written at each move
// to the background as one upload document into myDataBase and posted to the
// collector (setting "stats.collector_url") at the next start. Main thread.
//
// A document is a JSON object with number keys: "19" the device header, "21"
// {"8": launch records, "11": the one terminate record, "15": events (none)}.
// Times are local "yyyyMMddHHmmssSSS"; durations are milliseconds as text.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class mobileSDK {
public:
    static constexpr const char* kDeviceIdentifierGeneric = "Dovra_TRACE_SDK_DeviceIdentifier";

    // Once per process: uploads what is stored and starts a new session.
    static void startWithAppkey(const std::string& appKey);
    // A page came on screen / left it (no name: the page on screen).
    static void startActivityWithClassName(const std::string& className);
    static void endActivityWithClassName(const std::optional<std::string>& className);
    // The application moves to the background: one more document is stored.
    static void setTerminateProgram();

    static mobileSDK& sharedMobileSDK();

    const platform::Value& pageList() const { return pages_; }
    const platform::Value& deviceHeader() const { return header_; }
    // The next document as it would be stored now.
    platform::Value uploadDocument() const;
    // The installation's identifier in the keychain, made on first need.
    static std::string deviceIdentifier();
    // Requests of the upload still waiting for their answer.
    std::size_t uploadsInFlight() const { return inFlight_; }

private:
    mobileSDK() = default;
    void uploadStoredDocuments();
    static platform::Value buildDeviceHeader();

    platform::Value pages_ = platform::Value::array();
    platform::Value launches_ = platform::Value::array();
    platform::Value terminates_ = platform::Value::array();
    platform::Value events_ = platform::Value::array();
    platform::Value header_ = platform::Value::object();
    std::string receiveBuffer_;
    std::size_t inFlight_ = 0;
};
