/*
 * Copies a reply item into the car record and translates its status code for display; both treat a
 * missing text as unset rather than empty.
 */
#include "features/vehicles/state/CarBean.h"

#include "features/vehicles/state/VehicleReply.h"
#include "messages/life/GetBindingCarinfo.pb.h"

// Overwrites the object in place, so holders of the same shared car see the new values. An item
// without a status, for example, clears the old one, and the status text becomes "未知".
void CarBean::updateWidthDict(const GetBindingCarinfoRsp_Car& item) {
    bindid = VehicleReply::given(item.hasId(), item.id());
    isself = VehicleReply::given(item.hasIsself(), item.isself());
    engineNum = VehicleReply::given(item.hasEngineNum(), item.engineNum());
    carNum = VehicleReply::given(item.hasCarNum(), item.carNum());
    carStatus = VehicleReply::given(item.hasStatus(), item.status());
    checkDate = VehicleReply::given(item.hasCheckDate(), item.checkDate());
    checkStation = VehicleReply::given(item.hasStationName(), item.stationName());
    appointDate = VehicleReply::given(item.hasAppointDate(), item.appointDate());
    carOwner = VehicleReply::given(item.hasCarOwner(), item.carOwner());
    ownerPhone = VehicleReply::given(item.hasOwnerPhone(), item.ownerPhone());
}

std::string CarBean::getCarStatusStr() const {
    // Also guarantees that the first character read below exists. Just that character counts: "QG"
    // gives "逾期未年检", while a leading space or an unlisted letter gives "未知".
    if (VehicleReply::isBlank(carStatus)) return "未知";
    switch ((*carStatus)[0]) {
    case 'A': return "正常";
    case 'B': return "转出";
    case 'C': return "被盗抢";
    case 'D': return "停驶";
    case 'E': return "注销";
    case 'G': return "违法未处理";
    case 'H': return "海关监管";
    case 'I': return "事故未处理";
    case 'J': return "嫌疑车";
    case 'K': return "查封";
    case 'L': return "暂扣";
    case 'M': return "强制注销";
    case 'N': return "事故逃逸";
    case 'O': return "锁定";
    case 'Q': return "逾期未年检";
    default: return "未知";
    }
}
