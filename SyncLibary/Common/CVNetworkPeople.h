#pragma once
// Reads an address-book person into the contact record that carries it to
// the cloud: names, birthday and dates, phones, e-mails, websites, QQ and MSN
// accounts, addresses, the note, the organisation and the group names.
#include <memory>
#include <optional>
#include <string>

#include "SyncLibary/CVBasicModel.h"
#include "platform/device/addressbook/ABRecord.h"
#include "platform/foundation/Value.h"

namespace platform {
class ABPerson;
}

class CVNetworkPeople {
public:
    static platform::Value loadContactToNetworkContactGroupsGroupName(const platform::ABPerson& person,
                                                                      const CVBasicModel::MemberTable& contactGroups,
                                                                      const CVBasicModel::IdTable& groupNames);
    static void loadWithPropertyIDTitleIsJsonArrayToDic(const platform::ABPerson& person,
                                                        platform::ABPropertyID property,
                                                        const std::optional<std::string>& title, bool isJsonArray,
                                                        platform::Value& record);
    static std::optional<std::string> changeLabelToNetworkTitleLabelValue(platform::ABPropertyID property,
                                                                          const std::optional<std::string>& title,
                                                                          const std::optional<std::string>& label,
                                                                          const std::optional<platform::ABScalar>& value);
    static std::optional<platform::Value> changeValueToNetworkLabelValue(platform::ABPropertyID property,
                                                                         const std::optional<std::string>& label,
                                                                         const std::optional<platform::ABScalar>& value);
    static std::optional<platform::Value> getOrg(const platform::ABPerson& person);
    static platform::Value getContactGroupsNameContactGroupsGroupName(platform::ABRecordID contact,
                                                                      const CVBasicModel::MemberTable& contactGroups,
                                                                      const CVBasicModel::IdTable& groupNames);
    // "yyyy-MM-dd" in the device's calendar, zone and locale.
    static std::string dateText(platform::Date date);
};
