#pragma once
// Makes a new device identity: 32 lower-case hex digits of the MD5 of the
// local time ("yyyy-MM-dd HH:mm:ss.SSS") followed by one random digit 0-4.
#include <string>

class MD5Generator {
public:
    static std::string MD5();
};
