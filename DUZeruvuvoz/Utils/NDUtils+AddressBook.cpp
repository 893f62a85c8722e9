// The contacts backup's bridge to the address book: one person read into a
// contact record, one record written as a new person, phone numbers
// cleaned, and the backup's index file read.
#include <filesystem>

#include "DUZeruvuvoz/Model/CommDefine/ContactBaseInfo.h"
#include "DUZeruvuvoz/Utils/NDTextChecks.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/VCard.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXCore/X/XmlParser/FXXmlParser.h"
#include "platform/device/addressbook/ABAddressBook.h"
#include "platform/device/addressbook/ABPerson.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Files.h"
#include "platform/ui/Device.h"

namespace {
namespace fs = std::filesystem;
using platform::ABMultiValue;
using platform::ABPerson;
using platform::ABScalar;
using Text = NDUtils::Text;

using ndtext::given;
using ndtext::endsWith;

// Social profiles are offered from system version 5 on.
bool hasSocialProfiles() {
    auto version = platform::Device::currentDevice().systemVersion();
    try {
        return std::stoi(version) >= 5;
    } catch (...) {
        return false;
    }
}

Text scalarText(const std::optional<ABScalar>& value) {
    if (!value) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(value.operator->())) return *text;
    return std::nullopt;
}

Text fieldOf(const std::optional<ABScalar>& value, const char* key) {
    if (!value) return std::nullopt;
    const auto* dictionary = std::get_if<platform::Value>(value.operator->());
    if (!dictionary || !dictionary->is_object() || !dictionary->contains(key) || !(*dictionary)[key].is_string())
        return std::nullopt;
    return (*dictionary)[key].get<std::string>();
}

std::optional<platform::Date> dateFrom(const std::string& text) {
    platform::DateFormatter format(text.find('-') != std::string::npos ? "yyyy-MM-dd" : "yyyyMMdd");
    return format.dateFromString(text);
}

template <class Fill>
void eachEntry(const ABPerson& person, platform::ABPropertyID property, Fill fill) {
    auto multi = person.copyMultiValue(property);
    if (!multi) return;
    for (std::size_t i = 0; i < multi->getCount(); ++i) fill(i, multi->copyLabelAtIndex(i), multi->copyValueAtIndex(i));
}

std::shared_ptr<ContactCommunicationInfo> account(std::int64_t type, Text info, std::string accountType) {
    auto e = std::make_shared<ContactCommunicationInfo>();
    e->type = type;
    e->accountInfo = std::move(info);
    e->accountType = std::move(accountType);
    return e;
}

void setText(ABPerson& person, platform::ABPropertyID property, const Text& value) {
    if (given(value)) person.setValue(property, ABScalar(*value));
}

void setMulti(ABPerson& person, platform::ABPropertyID property, const ABMultiValue& multi) {
    if (multi.getCount() > 0) person.setValue(property, multi);
}

platform::Value addressOf(const Text& street, const Text& city, const Text& state, const Text& zip,
                          const Text& country) {
    platform::Value d = platform::Value::object();
    if (street) d[platform::kABPersonAddressStreetKey] = *street;
    if (city) d[platform::kABPersonAddressCityKey] = *city;
    if (state) d[platform::kABPersonAddressStateKey] = *state;
    if (zip) d[platform::kABPersonAddressZIPKey] = *zip;
    if (country) d[platform::kABPersonAddressCountryKey] = *country;
    return d;
}

// Messaging and social entries: the service and the user name, or nothing when there is no user name.
void addAccounts(ABPerson& person, platform::ABPropertyID property, const ContactBaseInfo::Entries& entries,
                 std::string (*service)(const Text&)) {
    if (entries.empty()) return;
    auto multi = ABMultiValue::createMutable(platform::kABMultiDictionaryPropertyType);
    for (const auto& e : entries) {
        if (!e) continue;
        platform::Value d = platform::Value::object();
        if (given(e->accountInfo)) {
            d[platform::kABPersonInstantMessageServiceKey] = service(e->accountType);
            d[platform::kABPersonInstantMessageUsernameKey] = *e->accountInfo;
        }
        multi.addValueAndLabel(ABScalar(d), VCard::convertTypeToLabel(e->linkInfo));
    }
    setMulti(person, property, multi);
}

}  // namespace

Text NDUtils::phoneContactAfterFilter(const Text& text) {
    if (!text) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < text->size(); ++i) {
        char c = (*text)[i];
        if ((c >= '0' && c <= '9') || (c == '+' && i == 0)) out += c;
    }
    if (out.empty()) return std::nullopt;
    return out;
}

std::vector<std::string> NDUtils::componentsSeparatedByString(const std::string& text, const std::string& separator) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (auto at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
        out.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    out.push_back(text.substr(from));
    return out;
}

bool NDUtils::isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

std::optional<std::string> NDUtils::pathOfPlainName(const std::string& folder, const std::string& name) {
    auto joined = isPlainFileName(name) ? platform::Files::safeJoin(folder, name) : std::nullopt;
    if (!joined) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "skipped the name %@: not a plain file name", name);
        return std::nullopt;
    }
    return joined->string();
}

std::shared_ptr<ContactBaseInfo> NDUtils::extractContactBaseInfoFromABPersonAndFoldPathAndImageSize(
    const std::shared_ptr<ABPerson>& person, const std::string& folder, std::int64_t* imageSize) {
    auto c = std::make_shared<ContactBaseInfo>();
    if (!person) return c;
    using namespace platform;
    const auto& p = *person;
    c->contactLUID = std::to_string(p.getRecordID());
    c->firstName = p.copyString(kABPersonFirstNameProperty);
    c->middleName = p.copyString(kABPersonMiddleNameProperty);
    c->lastName = p.copyString(kABPersonLastNameProperty);
    c->prefix = p.copyString(kABPersonPrefixProperty);
    c->suffix = p.copyString(kABPersonSuffixProperty);
    c->nickName = p.copyString(kABPersonNicknameProperty);
    c->firstNamePhonetic = p.copyString(kABPersonFirstNamePhoneticProperty);
    c->middleNamePhonetic = p.copyString(kABPersonMiddleNamePhoneticProperty);
    c->lastNamePhonetic = p.copyString(kABPersonLastNamePhoneticProperty);
    c->company = p.copyString(kABPersonOrganizationProperty);
    c->departmentName = p.copyString(kABPersonDepartmentProperty);
    c->jobTitle = p.copyString(kABPersonJobTitleProperty);
    if (auto birthday = p.copyDate(kABPersonBirthdayProperty))
        c->birthday = DateFormatter("yyyy-MM-dd").stringFromDate(*birthday);
    eachEntry(p, kABPersonDateProperty, [&](std::size_t, const Text& label, const std::optional<ABScalar>& value) {
        auto d = std::make_shared<ExtPropertyObj>();
        d->name = VCard::convertLabelToType(label);
        if (value)
            if (const auto* date = std::get_if<Date>(&*value)) d->value = DateFormatter("yyyyMMdd").stringFromDate(*date);
        c->dateArray.push_back(d);
    });
    eachEntry(p, kABPersonRelatedNamesProperty, [&](std::size_t, const Text& label, const std::optional<ABScalar>& value) {
        auto r = std::make_shared<ExtPropertyObj>();
        r->name = VCard::convertLabelToType(label);
        r->value = scalarText(value);
        c->contactRelatedArray.push_back(r);
    });
    eachEntry(p, kABPersonAddressProperty, [&](std::size_t, const Text& label, const std::optional<ABScalar>& value) {
        auto a = std::make_shared<AddressObj>();
        a->addressLine1 = VCard::convertLabelToType(label);
        a->country = fieldOf(value, kABPersonAddressCountryKey);
        a->city = fieldOf(value, kABPersonAddressCityKey);
        a->province = fieldOf(value, kABPersonAddressStateKey);
        if (auto street = fieldOf(value, kABPersonAddressStreetKey)) {
            std::replace(street->begin(), street->end(), '\n', ' ');
            a->street = street;
        }
        a->postalcode = fieldOf(value, kABPersonAddressZIPKey);
        a->building = fieldOf(value, kABPersonAddressCountryCodeKey);
        c->addressArray.push_back(a);
    });
    c->notes = p.copyString(kABPersonNoteProperty);
    eachEntry(p, kABPersonURLProperty, [&](std::size_t, const Text& label, const std::optional<ABScalar>& value) {
        bool home = label && *label == kABPersonHomePageLabel;
        c->urlArray.push_back(account(0, scalarText(value), home ? "" : VCard::convertLabelToType(label)));
    });
    eachEntry(p, kABPersonPhoneProperty, [&](std::size_t i, const Text& label, const std::optional<ABScalar>& value) {
        auto number = phoneContactAfterFilter(scalarText(value));
        if (!number || number->empty()) return;
        auto e = account(1, number, VCard::convertLabelToType(label));
        e->primaryFlag = i == 0;
        c->phoneNumberArray.push_back(e);
    });
    eachEntry(p, kABPersonEmailProperty, [&](std::size_t i, const Text& label, const std::optional<ABScalar>& value) {
        auto address = scalarText(value);
        if (!address) return;
        auto e = account(2, address, VCard::convertLabelToType(label));
        e->primaryFlag = i == 0;
        c->emailArray.push_back(e);
    });
    eachEntry(p, kABPersonInstantMessageProperty,
              [&](std::size_t, const Text& label, const std::optional<ABScalar>& value) {
                  auto e = account(3, fieldOf(value, kABPersonInstantMessageUsernameKey),
                                   VCard::convertAIMLabelToType(fieldOf(value, kABPersonInstantMessageServiceKey)));
                  e->linkInfo = VCard::convertLabelToType(label);
                  c->imArray.push_back(e);
              });
    if (hasSocialProfiles())
        eachEntry(p, kABPersonSocialProfileProperty,
                  [&](std::size_t, const Text& label, const std::optional<ABScalar>& value) {
                      auto e = account(4,
                                       subStringByAsciiLengthWithLength(
                                           fieldOf(value, kABPersonSocialProfileUsernameKey), 50),
                                       VCard::convertSNSLabelToType(fieldOf(value, kABPersonSocialProfileServiceKey)));
                      e->linkInfo = VCard::convertLabelToType(label);
                      c->snsArray.push_back(e);
                  });
    if (auto image = p.copyImageDataWithoutKeeping()) {
        c->photoData = *c->contactLUID + ".jpeg";
        auto path = fs::path(folder) / *c->photoData;
        if (!Files::writeAtomically(path, *image))
            FXTRACE(FXTraceLevelError, kNDTraceCategory, "writing the avatar %@ failed", path.string());
        if (imageSize) *imageSize = static_cast<std::int64_t>(image->size());
    }
    return c;
}

void NDUtils::saveContactsToPhoneAddressBookWithContactWithHeadImageFold(
    const std::shared_ptr<platform::ABAddressBook>& book, const std::shared_ptr<ContactBaseInfo>& contact,
    const std::string& avatarFolder) {
    if (!contact || !book) return;
    using namespace platform;
    const auto& c = *contact;
    auto person = ABPerson::create();
    auto& p = *person;
    setText(p, kABPersonFirstNameProperty, c.firstName);
    setText(p, kABPersonMiddleNameProperty, c.middleName);
    setText(p, kABPersonLastNameProperty, c.lastName);
    setText(p, kABPersonNicknameProperty, c.nickName);
    setText(p, kABPersonFirstNamePhoneticProperty, c.firstNamePhonetic);
    setText(p, kABPersonMiddleNamePhoneticProperty, c.middleNamePhonetic);
    setText(p, kABPersonLastNamePhoneticProperty, c.lastNamePhonetic);
    setText(p, kABPersonOrganizationProperty, c.company);
    setText(p, kABPersonDepartmentProperty, c.departmentName);
    setText(p, kABPersonJobTitleProperty, c.jobTitle);
    if (given(c.birthday))
        if (auto date = dateFrom(*c.birthday)) p.setValue(kABPersonBirthdayProperty, ABScalar(*date));
    setText(p, kABPersonNoteProperty, c.notes);
    if (c.country || c.province || c.city || c.street || c.postalcode || c.building || c.address) {
        auto flat = ABMultiValue::createMutable(kABMultiDictionaryPropertyType);
        flat.addValueAndLabel(ABScalar(addressOf(c.street, c.address, c.province, c.postalcode, c.country)),
                              kABWorkLabel);
        setMulti(p, kABPersonAddressProperty, flat);
    }
    if (!c.addressArray.empty()) {
        auto addresses = ABMultiValue::createMutable(kABMultiDictionaryPropertyType);
        for (const auto& a : c.addressArray)
            if (a)
                addresses.addValueAndLabel(ABScalar(addressOf(a->street, a->city, a->province, a->postalcode, a->country)),
                                           given(a->addressLine1) ? VCard::convertTypeToLabel(a->addressLine1)
                                                                  : std::string(kABHomeLabel));
        setMulti(p, kABPersonAddressProperty, addresses);
    }
    if (!c.dateArray.empty()) {
        auto dates = ABMultiValue::createMutable(kABMultiDateTimePropertyType);
        for (const auto& d : c.dateArray) {
            auto date = d && d->value ? dateFrom(*d->value) : std::nullopt;
            if (date)
                dates.addValueAndLabel(ABScalar(*date), given(d->name) ? VCard::convertTypeToLabel(d->name)
                                                                       : std::string(kABHomeLabel));
        }
        setMulti(p, kABPersonDateProperty, dates);
    }
    if (!c.contactRelatedArray.empty()) {
        auto related = ABMultiValue::createMutable(kABMultiStringPropertyType);
        for (const auto& r : c.contactRelatedArray)
            if (r && r->value)
                related.addValueAndLabel(ABScalar(*r->value), given(r->name) ? VCard::convertTypeToLabel(r->name)
                                                                             : std::string(kABOtherLabel));
        setMulti(p, kABPersonRelatedNamesProperty, related);
    }
    auto texts = [&](ABPropertyID property, const ContactBaseInfo::Entries& entries, bool homePage) {
        if (entries.empty()) return;
        auto multi = ABMultiValue::createMutable(kABMultiStringPropertyType);
        for (const auto& e : entries) {
            if (!e || !given(e->accountInfo)) continue;
            bool home = homePage && e->accountType && e->accountType->empty();
            multi.addValueAndLabel(ABScalar(*e->accountInfo),
                                   home ? std::string(kABPersonHomePageLabel) : VCard::convertTypeToLabel(e->accountType));
        }
        setMulti(p, property, multi);
    };
    texts(kABPersonURLProperty, c.urlArray, true);
    texts(kABPersonPhoneProperty, c.phoneNumberArray, false);
    texts(kABPersonEmailProperty, c.emailArray, false);
    addAccounts(p, kABPersonInstantMessageProperty, c.imArray, &VCard::convertAIMTypeToLable);
    if (hasSocialProfiles()) addAccounts(p, kABPersonSocialProfileProperty, c.snsArray, &VCard::convertSNSTypeToLable);
    if (given(c.photoData)) {
        auto name = *c.photoData;
        std::string lowered = name;
        std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char ch) { return std::tolower(ch); });
        if (endsWith(lowered, ".png") || endsWith(lowered, ".jpeg")) {
            // The name came from a card: only a plain name inside the avatar folder is read.
            if (auto path = pathOfPlainName(avatarFolder, name)) {
                std::error_code ec;
                if (fs::is_regular_file(*path, ec))
                    if (auto bytes = Files::read(*path)) p.setImageData(*bytes);
            }
        }
    }
    book->addRecord(person);
}

std::map<std::string, std::string> NDUtils::parseVcardConfigXML(const std::string& xml) {
    std::map<std::string, std::string> out;
    FXXmlParser parser(xml);
    auto root = parser.rootNode();
    if (!root) return out;
    for (const char* name : {"platform", "platformversion", "devicename", "jorvixversion"})
        if (auto e = root->xmlNode(name)) out[name] = e->stringValue();
    auto packages = root->xmlNodes("package");
    if (!packages) return out;
    long long total = 0;
    for (const auto& package : *packages) {
        auto name = package->attributeValue("name");
        auto size = package->attributeValue("size");
        if (name && size) out[*name] = *size;
        auto type = package->attributeValue("type");
        if (!type || *type == "contacts") {
            auto count = package->attributeValue("count");
            try {
                total += count ? std::stoll(*count) : 0;
            } catch (...) {
            }
        }
    }
    out["totalcount"] = std::to_string(total != 0 ? total : static_cast<long long>(out.size()));
    return out;
}

std::vector<std::string> NDUtils::backupVolumesOfIndex(const std::map<std::string, std::string>& index, bool volumes,
                                                       bool archives) {
    std::vector<std::string> out;
    for (const auto& [name, size] : index) {
        bool wanted = (volumes && endsWith(name, ".bak")) || (archives && endsWith(name, ".zip"));
        if (!wanted) continue;
        if (!isPlainFileName(name)) {
            FXTRACE(FXTraceLevelError, kNDTraceCategory, "skipped the index entry %@: not a plain file name", name);
            continue;
        }
        out.push_back(name);
    }
    return out;
}

std::vector<std::string> NDUtils::extractFilesInfoFromIndexFile(const std::string& path) {
    auto text = platform::Files::readText(path);
    return backupVolumesOfIndex(parseVcardConfigXML(text.value_or("")), true, true);
}
