#pragma once
// The device fingerprint: an MD5 text made once per device.
#include <string>

class ZendalMD5Generator {
public:
    // 32 lower-case hex digits of the MD5 of the local time to the
    // millisecond, one random digit and 16 random bytes (so that two devices
    // set up in the same millisecond do not share a fingerprint).
    static std::string MD5();
};
