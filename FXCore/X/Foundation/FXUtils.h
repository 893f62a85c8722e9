#pragma once
// Files, identifiers, time stamps and device facts shared by the cloud components.
#include <cstdint>
#include <string>

class FXUtils {
public:
    static std::string createUUID();
    static std::string documentPath();
    static std::string cachePath();
    static bool makeSurePathExisted(const std::string& path);
    static bool removeItemAtPath(const std::string& path);
    static bool recursiveCreateDirectoryInDocument(const std::string& path);
    static bool addSkipBackupAttributeToItemAtPath(const std::string& path);
    static std::uint64_t milliSecondsFromEpoc();
    static std::string getCurrentStandardTimeStamp();
    static std::string getTrimString(const std::string& text);
    static std::string getDeviceName();
    static std::string getSystemVersion();
    static bool isDeviceHasHeadSet();

    // The model name for a machine identifier, by the table of known devices.
    static std::string deviceNameForMachine(const std::string& machine);
    // The system's name and version as screens see them.
    static std::string systemName();
    static std::string systemVersionNumber();
};
