/*
 * Fills the licence record from one reply item, replacing all its texts in a single pass so that
 * nothing of a previously read licence remains.
 */
#include "features/vehicles/state/DriverLicense.h"

#include "features/vehicles/state/VehicleReply.h"
#include "messages/life/GetBindingLisenceinfo.pb.h"

// A field that the item lacks becomes unset, whereas one sent as an empty text stays set and
// empty.
void DriverLicense::updateWith(const GetBindingLisenceinfoRsp_Licence& item) {
    name = VehicleReply::given(item.hasName(), item.name());
    permitType = VehicleReply::given(item.hasPermitType(), item.permitType());
    totalScore = VehicleReply::given(item.hasTotalScore(), item.totalScore());
    expireDate = VehicleReply::given(item.hasExpireDate(), item.expireDate());
    cellphone = VehicleReply::given(item.hasCellphone(), item.cellphone());
    linkPhone = VehicleReply::given(item.hasLinkPhone(), item.linkPhone());
    // Distinct from bindId below: this comes from "id", the other from "bindid", and they must not
    // be swapped.
    licenseId = VehicleReply::given(item.hasId(), item.id());
    idStatus = VehicleReply::given(item.hasIdStatus(), item.idStatus());
    address = VehicleReply::given(item.hasAddress(), item.address());
    issuer = VehicleReply::given(item.hasIssuer(), item.issuer());
    recordNum = VehicleReply::given(item.hasRecordNum(), item.recordNum());
    bindId = VehicleReply::given(item.hasBindid(), item.bindid());
}
