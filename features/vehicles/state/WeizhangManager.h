#pragma once
// The signed-in user's vehicle state, in memory only: the bound licence, the
// selected car and violation, the services switch, and the one-shot marks by
// which one screen asks another to reload. One per user context.
#include <memory>
#include <string>

class CarBean;
class DriverLicense;
class WeiZhang;

// Posted (no object, no user info) when the server switches the vehicle services off.
inline constexpr const char* kWeizhangDisabledNotify = "WeizhangDisabledNotify";

class WeizhangManager {
public:
    std::shared_ptr<DriverLicense> license;
    std::shared_ptr<CarBean> selectedCar;
    std::shared_ptr<WeiZhang> selectedWeizhang;
    bool serviceDisabled = false;
    std::string serviceDisabledMsg;
    bool needRefreshWeizhangList = false;
    bool needRefreshCarDetailInfo = false;
    bool needUpdateLicense = false;

    // The holder of the shared user context (made through its hook).
    static std::shared_ptr<WeizhangManager> current();
};
