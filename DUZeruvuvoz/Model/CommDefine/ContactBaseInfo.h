#pragma once
// One person of the address book while the contacts backup moves it between
// the address book and the vCard volumes: the person, its phone numbers,
// e-mail addresses, messaging and social accounts and web addresses, its
// postal addresses and its labelled dates and related names. The
// bookkeeping fields are carried and copied, nothing here reads them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FXCore/X/Foundation/FXObject.h"

class ContactCommunicationInfo : public FXObject {
public:
    using Text = std::optional<std::string>;
    ContactCommunicationInfo() = default;

    std::int64_t _ID = 0;
    Text contactID;
    // 1 phone, 2 e-mail, 3 messaging (and every X-IM- or X-SNS- card line), 4 social profile; 0 web address.
    std::int64_t type = 0;
    bool primaryFlag = false;
    // The vCard type text ("CELL", "WORK;FAX"...), the service, or "" for a home page.
    Text accountType;
    std::int64_t accountIndex = 0;
    Text accountInfo;
    Text accountFmt1;
    bool linkFlag = false;
    // The type text of a messaging or social entry's own label.
    Text linkInfo;

    std::shared_ptr<ContactCommunicationInfo> copy() const;
    std::shared_ptr<FXObject> copyObject() override { return copy(); }
    // The key of the text that names a phone type.
    std::string getPhoneNumTypeTextByType() const;
    std::string description() const override;
};

class AddressObj : public FXObject {
public:
    using Text = std::optional<std::string>;
    AddressObj() = default;
    Text postalcode;
    // The country code from the address book, or the first card component after the type.
    Text building;
    Text street;
    // The address's type text ("HOME", "WORK"...), not a line of it.
    Text addressLine1;
    Text city;
    Text province;
    Text country;
};

class ExtPropertyObj : public FXObject {
public:
    using Text = std::optional<std::string>;
    ExtPropertyObj() = default;
    // The entry's type text.
    Text name;
    // A date as "yyyyMMdd", or the related person's name.
    Text value;
};

class ContactBaseInfo : public FXObject {
public:
    using Text = std::optional<std::string>;
    using Entries = std::vector<std::shared_ptr<ContactCommunicationInfo>>;
    ContactBaseInfo() = default;

    std::int64_t _ID = 0;
    std::int64_t contactType = 0;
    // The address book's record ID as decimal text.
    Text contactLUID;
    Text contactCRC32;
    Text contactID;
    Text littleAvatar;
    Text largeAvatar;
    Text avatarURL;
    Text displayName;
    Text firstName;
    Text middleName;
    Text lastName;
    // "yyyy-MM-dd".
    Text birthday;
    Text company;
    Text country;
    Text province;
    Text city;
    Text street;
    Text address;
    Text postalcode;
    Text building;
    Text notes;
    std::int64_t score = 0;
    Text scoreTime;
    std::int64_t scoreSynced = 0;
    std::int64_t scoreTotal = 0;
    Text registerMobile;
    bool littleAvatarFlag = false;
    bool largeAvatarFlag = false;
    bool delFlag = false;
    Text sortTag;
    Text sortContent;
    Text primaySearch;
    Text alternetSearch;
    Text lastInviteTime;
    Text contactVersion;
    bool isHasPhoneNumber = false;
    bool isHasEmail = false;
    bool isHasSNS = false;
    bool isHasIM = false;
    std::int32_t presenceStatus = 0;
    Entries phoneNumberArray;
    Entries emailArray;
    Entries imArray;
    Entries snsArray;
    std::vector<FXId> sectionArray;
    std::uint64_t phoneHashFlag = 0;
    std::int64_t duplicateGroupIDInSmartMode = -1;
    std::int64_t duplicateGroupIDInManualMode = -1;
    Text prefix;
    Text suffix;
    Text nickName;
    Text firstNamePhonetic;
    Text middleNamePhonetic;
    Text lastNamePhonetic;
    // Not image bytes: the avatar's file name ("<contactLUID>.jpeg").
    Text photoData;
    Text departmentName;
    Text jobTitle;
    std::vector<std::shared_ptr<AddressObj>> addressArray;
    Entries urlArray;
    std::vector<std::shared_ptr<ExtPropertyObj>> dateArray;
    std::vector<std::shared_ptr<ExtPropertyObj>> contactRelatedArray;
    Text fullName;

    // Takes over the identity, names, flat address, bookkeeping and copies of
    // the phone, e-mail, messaging and social entries; not the nickname,
    // phonetic names, photo, job, addresses, web addresses, dates, related
    // names nor full name.
    std::shared_ptr<ContactBaseInfo> copy() const;
    std::shared_ptr<FXObject> copyObject() override { return copy(); }
    // Given, middle and family name joined without separators.
    std::string getFullName() const;
    // Western order with spaces, or the Han-character order of getDisplayNameContainHanZi.
    std::string getDisplayName() const;
    // Family, middle, given name; a space only between two parts neither of
    // which touches a Han character there.
    std::string getDisplayNameContainHanZi(const std::string& fallback) const;
    std::string description() const override;
};
