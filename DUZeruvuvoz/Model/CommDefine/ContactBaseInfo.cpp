#include "DUZeruvuvoz/Model/CommDefine/ContactBaseInfo.h"

#include "FXCore/X/Foundation/FXFormat.h"
#include "platform/foundation/Text.h"

namespace {
bool isHan(char16_t unit) { return unit >= 0x4E00 && unit <= 0x9FBF; }

bool containsHan(const std::string& text) {
    for (char16_t unit : platform::Text::utf16(text))
        if (isHan(unit)) return true;
    return false;
}

std::string orEmpty(const std::optional<std::string>& text) { return text.value_or(""); }

std::string accounts(const ContactBaseInfo::Entries& entries) {
    std::string out;
    for (std::size_t i = 0; i < entries.size(); ++i)
        out += (i ? ", " : "") + (entries[i] && entries[i]->accountInfo ? *entries[i]->accountInfo : "(null)");
    return out;
}
}  // namespace

std::shared_ptr<ContactCommunicationInfo> ContactCommunicationInfo::copy() const {
    auto c = std::make_shared<ContactCommunicationInfo>();
    c->_ID = _ID;
    c->contactID = contactID;
    c->type = type;
    c->primaryFlag = primaryFlag;
    c->accountType = accountType;
    c->accountIndex = accountIndex;
    c->accountInfo = accountInfo;
    c->accountFmt1 = accountFmt1;
    c->linkFlag = linkFlag;
    c->linkInfo = linkInfo;
    return c;
}

std::string ContactCommunicationInfo::getPhoneNumTypeTextByType() const {
    auto t = orEmpty(accountType);
    if (t == "home phone") return "contact_phonenum_type_home";
    if (t == "work phone") return "contact_phonenum_type_work";
    if (t == "home fax") return "contact_phonenum_type_home_fax";
    if (t == "work fax") return "contact_phonenum_type_work_fax";
    return "contact_phonenum_type_mobile";
}

std::string ContactCommunicationInfo::description() const {
    return FXFormat("<ContactCommunicatuionInfo:%p>{contactID:%@, type:%lld, accountType:%@, accountInfo:%@}",
                    static_cast<const void*>(this), contactID, type, accountType, accountInfo);
}

std::shared_ptr<ContactBaseInfo> ContactBaseInfo::copy() const {
    auto c = std::make_shared<ContactBaseInfo>();
    c->_ID = _ID;
    c->contactType = contactType;
    c->contactLUID = contactLUID;
    c->contactCRC32 = contactCRC32;
    c->contactID = contactID;
    c->littleAvatar = littleAvatar;
    c->largeAvatar = largeAvatar;
    c->avatarURL = avatarURL;
    c->displayName = displayName;
    c->firstName = firstName;
    c->middleName = middleName;
    c->lastName = lastName;
    c->prefix = prefix;
    c->suffix = suffix;
    c->birthday = birthday;
    c->company = company;
    c->country = country;
    c->province = province;
    c->city = city;
    c->street = street;
    c->address = address;
    c->postalcode = postalcode;
    c->building = building;
    c->notes = notes;
    c->score = score;
    c->scoreTime = scoreTime;
    c->scoreSynced = scoreSynced;
    c->scoreTotal = scoreTotal;
    c->littleAvatarFlag = littleAvatarFlag;
    c->largeAvatarFlag = largeAvatarFlag;
    c->delFlag = delFlag;
    c->sortTag = sortTag;
    c->sortContent = sortContent;
    c->primaySearch = primaySearch;
    c->alternetSearch = alternetSearch;
    c->phoneHashFlag = phoneHashFlag;
    c->duplicateGroupIDInManualMode = duplicateGroupIDInManualMode;
    c->duplicateGroupIDInSmartMode = duplicateGroupIDInSmartMode;
    c->isHasPhoneNumber = isHasPhoneNumber;
    c->isHasEmail = isHasEmail;
    c->isHasSNS = isHasSNS;
    c->isHasIM = isHasIM;
    c->presenceStatus = presenceStatus;
    c->registerMobile = registerMobile;
    c->lastInviteTime = lastInviteTime;
    c->contactVersion = contactVersion;
    auto copies = [](const Entries& from, Entries& to) {
        for (const auto& e : from) to.push_back(e ? e->copy() : nullptr);
    };
    copies(phoneNumberArray, c->phoneNumberArray);
    copies(emailArray, c->emailArray);
    copies(imArray, c->imArray);
    copies(snsArray, c->snsArray);
    c->sectionArray = sectionArray;
    return c;
}

std::string ContactBaseInfo::getFullName() const { return orEmpty(firstName) + orEmpty(middleName) + orEmpty(lastName); }

std::string ContactBaseInfo::getDisplayName() const {
    if (containsHan(getFullName())) return getDisplayNameContainHanZi("");
    std::string out;
    for (const auto* part : {&firstName, &middleName, &lastName}) {
        if (!*part || (*part)->empty()) continue;
        out += (out.empty() ? "" : " ") + **part;
    }
    return out;
}

std::string ContactBaseInfo::getDisplayNameContainHanZi(const std::string& fallback) const {
    std::u16string out;
    bool any = false;
    for (const auto* part : {&lastName, &middleName, &firstName}) {
        if (!*part || (*part)->empty()) continue;
        auto next = platform::Text::utf16(**part);
        if (!out.empty() && !isHan(out.back()) && !isHan(next.front())) out += u' ';
        out += next;
        any = true;
    }
    return any ? platform::Text::utf8(out) : fallback;
}

std::string ContactBaseInfo::description() const {
    return FXFormat("{contactID:%@, firstname:%@, middlename:%@, lastname:%@, primarySearch:%@, score:%lld phoneNumbers:[",
                    contactID, firstName, middleName, lastName, primaySearch, score) +
           accounts(phoneNumberArray) + "], emails:[" + accounts(emailArray) + "]}";
}
