#include "SyncLibary/CVUIDeviceHardware.h"

#include <map>
#include <set>

#include "SyncLibary/CVSyncLog.h"
#include "platform/crypto/Uuid.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Device.h"

std::string CVUIDeviceHardware::platform() { return platform::Device::currentDevice().machineName(); }

std::string CVUIDeviceHardware::platformString() {
    static const std::map<std::string, std::string> names = {
        {"iPhone1,1", "iPhone 1G"},       {"iPhone1,2", "iPhone 3G"},       {"iPhone2,1", "iPhone 3GS"},
        {"iPhone3,1", "iPhone 4"},        {"iPhone3,2", "Verizon iPhone 4"}, {"iPhone4,1", "iPhone 4S"},
        {"iPhone5,1", "iPhone 5"},        {"iPod1,1", "iPod Touch 1G"},     {"iPod2,1", "iPod Touch 2G"},
        {"iPod3,1", "iPod Touch 3G"},     {"iPod4,1", "iPod Touch 4G"},     {"iPod5,1", "iPod Touch 5G"},
        {"iPad1,1", "iPad"},              {"iPad2,1", "iPad 2 WiFi"},       {"iPad2,2", "iPad 2 GSM"},
        {"iPad2,3", "iPad 2 CDMA"},       {"iPad2,4", "iPad 2 CDMAS"},      {"iPad2,5", "iPad Mini Wifi"},
        {"iPad2,6", "iPad Mini GSM"},     {"iPad2,7", "iPad Mini CDMA"},    {"iPad3,1", "iPad 3 WiFi"},
        {"iPad3,2", "iPad 3 CDMA"},       {"iPad3,3", "iPad 3 GSM"},        {"iPad3,4", "iPad 4 Wifi"},
        {"iPad3,5", "iPad 4 GSM"},        {"iPad3,6", "iPad 4 CDMA"},       {"i386", "Simulator"},
        {"x86_64", "Simulator"},
    };
    const std::string machine = platform();
    auto found = names.find(machine);
    return found == names.end() ? machine : found->second;
}

std::string CVUIDeviceHardware::screenModel() {
    const std::string machine = platform();
    if (machine == "iPhone1,2" || machine == "iPhone2,1" || machine == "iPod3,1") return "HVGA";
    if (machine == "iPhone3,1" || machine == "iPhone3,2" || machine == "iPod4,1") return "Double VGA";
    return machine;
}

bool CVUIDeviceHardware::hasRetinaDisplay() {
    static const std::set<std::string> plain = {"iPhone1,1", "iPhone1,2", "iPhone2,1", "iPod1,1", "iPod2,1", "iPod3,1"};
    return plain.count(platform()) == 0;
}

std::string CVUIDeviceHardware::getDeviceUUID() { return platform::Device::currentDevice().identifierForVendor(); }

std::string CVUIDeviceHardware::getMacAddress() {
    std::string mac = platform::Settings::shared().string("sync.mac_address");
    if (mac.empty()) {
        mac = "if_nametoindex failure";
        CV_SYNC_LOG("Error: {}", mac);
    }
    return mac;
}

platform::Device& CVUIDeviceHardware::currentDevice() { return platform::Device::currentDevice(); }

std::string CVUIDeviceHardware::uuid() { return platform::Uuid::create(); }
