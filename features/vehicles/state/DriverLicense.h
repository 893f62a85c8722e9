#pragma once
// The driving licence bound to the account, read from a reply item.
#include <optional>
#include <string>

class GetBindingLisenceinfoRsp_Licence;

class DriverLicense {
public:
    using Text = std::optional<std::string>;

    Text name, permitType, totalScore, expireDate, cellphone, linkPhone;
    Text licenseId;  // "id"
    Text idStatus, address, issuer, recordNum;
    Text bindId;  // "bindid": sent to unbind

    void updateWith(const GetBindingLisenceinfoRsp_Licence& item);
};
