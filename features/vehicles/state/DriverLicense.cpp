#include "features/vehicles/state/DriverLicense.h"

#include "features/vehicles/state/VehicleReply.h"
#include "platform/foundation/Value.h"

void DriverLicense::updateWith(const platform::Value& item) {
    auto f = [&](const char* key) { return VehicleReply::field(item, key); };
    name = f("name");
    permitType = f("permitType");
    totalScore = f("totalScore");
    expireDate = f("expireDate");
    cellphone = f("cellphone");
    linkPhone = f("linkPhone");
    licenseId = f("id");
    idStatus = f("idStatus");
    address = f("address");
    issuer = f("issuer");
    recordNum = f("recordNum");
    bindId = f("bindid");
}
