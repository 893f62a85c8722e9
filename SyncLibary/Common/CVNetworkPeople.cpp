#include "SyncLibary/Common/CVNetworkPeople.h"

#include "platform/device/addressbook/ABPerson.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Text.h"

using namespace platform;

namespace {

bool sameLabel(const std::optional<std::string>& label, const char* fixed) {
    return label && Text::caseFold(*label) == Text::caseFold(fixed);
}

std::string prefixOf(const std::optional<std::string>& label) {
    if (sameLabel(label, kABHomeLabel)) return "home_";
    if (sameLabel(label, kABWorkLabel)) return "work_";
    return "other_";
}

Value scalarToValue(const ABScalar& value) {
    if (auto text = std::get_if<std::string>(&value)) return *text;
    if (auto number = std::get_if<std::int64_t>(&value)) return *number;
    if (auto real = std::get_if<double>(&value)) return *real;
    if (auto date = std::get_if<Date>(&value)) return CVNetworkPeople::dateText(*date);
    return std::get<Value>(value);
}

}  // namespace

std::string CVNetworkPeople::dateText(Date date) {
    static const DateFormatter formatter("yyyy-MM-dd");
    return formatter.stringFromDate(date);
}

std::optional<std::string> CVNetworkPeople::changeLabelToNetworkTitleLabelValue(ABPropertyID property,
                                                                              const std::optional<std::string>& title,
                                                                              const std::optional<std::string>& label,
                                                                              const std::optional<ABScalar>& value) {
    if (!value) return std::nullopt;
    if (property == kABPersonPhoneProperty && label) {
        static const std::vector<std::pair<const char*, const char*>> fixed = {
            {kABPersonPhoneIPhoneLabel, "iphone"},    {kABPersonPhoneMobileLabel, "mobile"},
            {kABPersonPhonePagerLabel, "pager"},      {kABPersonPhoneHomeFAXLabel, "home_fax"},
            {kABPersonPhoneWorkFAXLabel, "work_fax"}, {kABPersonPhoneOtherFAXLabel, "other_fax"}};
        for (const auto& entry : fixed)
            if (sameLabel(label, entry.first)) return std::string(entry.second);
    }
    if (property == kABPersonPhoneProperty || property == kABPersonEmailProperty || property == kABPersonURLProperty ||
        property == kABPersonAddressProperty)
        return prefixOf(label) + title.value_or("");
    if (property == kABPersonInstantMessageProperty) {
        if (auto entry = std::get_if<Value>(&*value); entry && entry->is_object()) {
            const Value service = entry->value(kABPersonInstantMessageServiceKey, Value());
            if (service == kABPersonInstantMessageServiceMSN) return std::string("msn");
            if (service == kABPersonInstantMessageServiceQQ) return std::string("qq");
        }
        return title;
    }
    return title;
}

std::optional<Value> CVNetworkPeople::changeValueToNetworkLabelValue(ABPropertyID property,
                                                                   const std::optional<std::string>& /*label*/,
                                                                   const std::optional<ABScalar>& value) {
    if (!value) return std::nullopt;
    if (property == kABPersonInstantMessageProperty) {
        auto entry = std::get_if<Value>(&*value);
        if (!entry || !entry->is_object() || !entry->contains(kABPersonInstantMessageUsernameKey)) return std::nullopt;
        return (*entry)[kABPersonInstantMessageUsernameKey];
    }
    if (property == kABPersonAddressProperty) {
        auto entry = std::get_if<Value>(&*value);
        Value address = Value::object();
        if (!entry || !entry->is_object()) return address;
        static const std::vector<std::pair<const char*, const char*>> parts = {
            {kABPersonAddressCountryKey, "state"}, {kABPersonAddressStateKey, "area"}, {kABPersonAddressCityKey, "city"},
            {kABPersonAddressStreetKey, "street"}, {kABPersonAddressZIPKey, "postal_code"}};
        for (const auto& [from, to] : parts)
            if (entry->contains(from)) address[to] = (*entry)[from];
        return address;
    }
    return scalarToValue(*value);
}

void CVNetworkPeople::loadWithPropertyIDTitleIsJsonArrayToDic(const ABPerson& person, ABPropertyID property,
                                                             const std::optional<std::string>& title, bool isJsonArray,
                                                             Value& record) {
    const bool multi = (ABPersonGetTypeOfProperty(property) & kABMultiValueMask) != 0;
    if (multi && !isJsonArray) return;
    auto stored = person.copyValue(property);
    if (!stored) return;
    if (auto values = std::get_if<ABMultiValue>(&*stored)) {
        for (std::size_t i = 0; i < values->getCount(); ++i) {
            const auto label = values->copyLabelAtIndex(i);
            const auto value = values->copyValueAtIndex(i);
            auto key = changeLabelToNetworkTitleLabelValue(property, title, label, value);
            auto converted = changeValueToNetworkLabelValue(property, label, value);
            if (!key || !converted) continue;
            if (!record.contains(*key)) record[*key] = Value::array();
            record[*key].push_back(*converted);
        }
        return;
    }
    if (!title) return;
    auto converted = changeValueToNetworkLabelValue(property, std::nullopt, std::get<ABScalar>(*stored));
    if (!converted) return;
    record[*title] = isJsonArray ? Value::array({*converted}) : *converted;
}

std::optional<Value> CVNetworkPeople::getOrg(const ABPerson& person) {
    Value org = Value::object();
    if (auto v = person.copyString(kABPersonOrganizationProperty)) org["company"] = *v;
    if (auto v = person.copyString(kABPersonDepartmentProperty)) org["department"] = *v;
    if (auto v = person.copyString(kABPersonJobTitleProperty)) org["position"] = *v;
    if (org.empty()) return std::nullopt;
    return org;
}

Value CVNetworkPeople::getContactGroupsNameContactGroupsGroupName(ABRecordID contact,
                                                                 const CVBasicModel::MemberTable& contactGroups,
                                                                 const CVBasicModel::IdTable& groupNames) {
    Value names = Value::array();
    auto groups = contactGroups.find(contact);
    if (groups == contactGroups.end()) return names;
    for (ABRecordID group : groups->second)
        if (auto name = groupNames.find(group); name != groupNames.end()) names.push_back(name->second);
    return names;
}

Value CVNetworkPeople::loadContactToNetworkContactGroupsGroupName(const ABPerson& person,
                                                                 const CVBasicModel::MemberTable& contactGroups,
                                                                 const CVBasicModel::IdTable& groupNames) {
    Value record = Value::object();
    const std::vector<std::tuple<ABPropertyID, std::optional<std::string>, bool>> order = {
        {kABPersonFirstNameProperty, "given_name", false}, {kABPersonMiddleNameProperty, "middle_name", false},
        {kABPersonLastNameProperty, "family_name", false}, {kABPersonNicknameProperty, "nick_name", false},
        {kABPersonPrefixProperty, "prefix", false},        {kABPersonSuffixProperty, "suffix", false},
        {kABPersonBirthdayProperty, "birthday", true},     {kABPersonDateProperty, "anniversary", true},
        {kABPersonPhoneProperty, "tel", true},             {kABPersonEmailProperty, "mail", true},
        {kABPersonURLProperty, "website", true},           {kABPersonInstantMessageProperty, std::nullopt, true},
        {kABPersonAddressProperty, "address", true},       {kABPersonNoteProperty, "note", false},
    };
    for (const auto& [property, title, array] : order)
        loadWithPropertyIDTitleIsJsonArrayToDic(person, property, title, array, record);
    if (auto org = getOrg(person)) record["org"] = Value::array({*org});
    Value names = getContactGroupsNameContactGroupsGroupName(person.getRecordID(), contactGroups, groupNames);
    if (!names.empty()) record["group_name"] = names;
    return record;
}
