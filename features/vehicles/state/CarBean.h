#pragma once
// One car of the account or of a query, read from a reply item. Screens share
// it by reference: the car picked from the list is the list's own entry.
#include <cstdint>
#include <optional>
#include <string>

class GetBindingCarinfoRsp_Car;

class CarBean {
public:
    using Text = std::optional<std::string>;

    Text bindid;        // "id"
    Text isself;        // "isself": "1" for the user's own car
    Text engineNum;     // "engineNum"
    Text carNum;        // "carNum"
    Text carStatus;     // "status"
    Text checkDate;     // "checkDate"
    Text checkStation;  // "stationName"
    Text appointDate;   // "appointDate"
    Text carOwner;      // "carOwner"
    Text ownerPhone;    // "ownerPhone"
    Text carType;       // set by the screens only
    bool isBinding = false;
    // 0: no inspection booking offered; 1 or 2: offered.
    std::uint64_t yearCheckState = 0;

    // Every keyed field from the item (a missing key clears it); carType,
    // isBinding and yearCheckState keep their values.
    void updateWidthDict(const GetBindingCarinfoRsp_Car& item);
    // The status text of the first letter of carStatus.
    std::string getCarStatusStr() const;
};
