#pragma once
// What the contacts-sync client tells the server about the device: machine
// identifier and names, the vendor identifier, the Wi-Fi MAC address text, and
// fresh request identifiers.
#include <string>

namespace platform {
class Device;
}

class CVUIDeviceHardware {
public:
    // "iPhone7,2": the machine identifier.
    static std::string platform();
    // The marketing name for display; the identifier when unknown.
    static std::string platformString();
    static std::string screenModel();
    static bool hasRetinaDisplay();
    // The vendor identifier, or "".
    static std::string getDeviceUUID();
    // "XX:XX:XX:XX:XX:XX" (the setting "sync.mac_address"), or the failure text.
    static std::string getMacAddress();
    static platform::Device& currentDevice();
    // A new random UUID text on every call.
    static std::string uuid();
};
