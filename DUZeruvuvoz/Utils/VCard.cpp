/*
 * Writes a contact as vCard 2.1 text, reads such text back into a contact, and translates between
 * address book labels and card type words. The writer puts one property on each line and escapes
 * ";" in the parts of structured values; the reader splits the text into lines, picks a branch by
 * prefix and fills a new contact. Writer and reader share the order of the places in N and ADR
 * lines, so a change to one needs the same change in the other. The label methods are plain
 * lookups that keep no state.
 */
#include "DUZeruvuvoz/Utils/VCard.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/ContactBaseInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "platform/device/addressbook/ABTypes.h"
#include "platform/foundation/Text.h"

namespace {

// Stands in for an escaped ";" while a value is split, and unescaped turns it back into ";". It
// must not contain ";" itself, or the split would cut it apart.
constexpr const char* kPlaceholder = "_$!^!$_";
using Entries = ContactBaseInfo::Entries;

// Starting rfind at position 0 lets it match only at the very beginning, without scanning the
// line.
bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

std::vector<std::string> split(const std::string& text, const std::string& separator) {
    return NDUtils::componentsSeparatedByString(text, separator);
}

std::string replaced(std::string text, const std::string& what, const std::string& with) {
    // The search goes on behind the inserted text. Escaping replaces ";" by "\;", which contains
    // ";" again, so starting over at the same place would never end.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

std::string asciiLowercased(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for the negative values that bytes
    // of non-ASCII text can have as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool equalsIgnoringCase(const std::string& a, const std::string& b) { return asciiLowercased(a) == asciiLowercased(b); }

void escape(std::optional<std::string>& text) {
    if (text) text = replaced(*text, ";", "\\;");
}

std::string unescaped(const std::string& text) { return replaced(text, kPlaceholder, ";"); }

std::string part(const std::optional<std::string>& text) { return text.value_or(""); }

// The type of an entry line: its own in upper case, or the line's default.
std::string typeOf(const std::optional<std::string>& accountType, const char* fallback) {
    // An empty type is treated like a missing one, so a written line always has a word before its
    // colon.
    if (!accountType || accountType->empty()) return fallback;
    return platform::Text::uppercase(*accountType);
}

// Split at ";" into at least `count` pieces, reading "\;" as a kept ";" when
// the plain split gives more pieces than the line has places.
std::optional<std::vector<std::string>> fieldPieces(const std::string& rest, std::size_t count) {
    // For an N line with count 5, "Li;Ann;;;" splits into exactly five pieces and is used as it
    // is. "Li\;Wu;Ann;;;" gives six, so it is split again with the placeholder and yields five,
    // the first of which unescapes to "Li;Wu".
    auto parts = split(rest, ";");
    if (rest.find("\\;") != std::string::npos && parts.size() > count)
        parts = split(replaced(rest, "\\;", kPlaceholder), ";");
    // Too few pieces make the callers skip the line. Surplus ones are passed on, but the callers
    // read only the first places.
    if (parts.size() < count) return std::nullopt;
    return parts;
}

// "type:value" after a prefix; the value keeps any further colons.
bool typeAndValue(const std::string& rest, std::string& type, std::string& value) {
    // Only the first colon divides: "WORK:a:b" gives the type "WORK" and the value "a:b". Without
    // a colon both outputs keep their old content.
    auto colon = rest.find(':');
    if (colon == std::string::npos) return false;
    type = rest.substr(0, colon);
    value = rest.substr(colon + 1);
    return true;
}

// The reader passes 0 for URL lines, 1 for TEL, 2 for EMAIL and 3 for both X-IM- and X-SNS-, so
// the last two are told apart by the array they go into.
std::shared_ptr<ContactCommunicationInfo> entry(std::int64_t type, bool primary, std::string accountType,
                                                std::string accountInfo) {
    auto e = std::make_shared<ContactCommunicationInfo>();
    e->type = type;
    e->primaryFlag = primary;
    e->accountType = std::move(accountType);
    e->accountInfo = std::move(accountInfo);
    return e;
}

// These prefixes end a note that runs over several lines; a line starting with none of them is
// taken as more of the note. The writer puts only PHOTO and END:VCARD after NOTE, and both are
// listed, so a property newly written after it has to be added here. "ADR" and "URL" stand without
// a separator to cover both their ":" and ";" forms.
const char* const kKeys[] = {"N:",   "PHOTO;", "NICKNAME:", "X-PHONETIC-FIRST-NAME:", "X-PHONETIC-MIDDLE-NAME:",
                             "X-PHONETIC-LAST-NAME:", "ORG:", "TITLE:", "ADR", "BDAY:", "NOTE:", "URL", "EMAIL;",
                             "TEL;", "X-IM-", "X-SNS-", "END:VCARD", "VERSION:"};

}  // namespace

std::string VCard::generateStandVCardStringWithContactInfo(const std::shared_ptr<ContactBaseInfo>& contact) {
    if (!contact) return {};
    auto& c = *contact;
    for (auto* field : {&c.lastName, &c.firstName, &c.middleName, &c.prefix, &c.suffix, &c.company, &c.departmentName,
                        &c.address})
        escape(*field);
    for (const auto& a : c.addressArray) {
        if (!a) continue;
        for (auto* field : {&a->postalcode, &a->building, &a->street, &a->addressLine1, &a->city, &a->province,
                            &a->country})
            escape(*field);
    }
    std::string out = "BEGIN:VCARD\r\nVERSION:2.1\r\n";
    // All five places are written even when empty, because the reader drops an N line with fewer.
    out += "N:" + part(c.lastName) + ";" + part(c.firstName) + ";" + part(c.middleName) + ";" + part(c.prefix) + ";" +
           part(c.suffix) + "\r\n";
    out += "FN:" + c.getDisplayName() + "\r\n";
    auto line = [&](const char* key, const std::optional<std::string>& value) {
        // A missing value leaves the line out, while an empty one still writes the key with
        // nothing behind it.
        if (value) out += std::string(key) + *value + "\r\n";
    };
    line("UID:", c.contactLUID);
    line("NICKNAME:", c.nickName);
    line("X-PHONETIC-FIRST-NAME:", c.firstNamePhonetic);
    line("X-PHONETIC-MIDDLE-NAME:", c.middleNamePhonetic);
    line("X-PHONETIC-LAST-NAME:", c.lastNamePhonetic);
    // The department travels as the second place of ORG, so it is written only when there is a
    // company.
    if (c.company) out += "ORG:" + *c.company + ";" + part(c.departmentName) + "\r\n";
    line("TITLE:", c.jobTitle);
    for (const auto& a : c.addressArray) {
        if (!a) continue;
        // The address label goes before the colon and the six places follow in the order the
        // reader expects, for example "ADR;HOME:12;Long Road;Town;State;100;Land".
        out += "ADR;" + part(a->addressLine1) + ":" + part(a->building) + ";" + part(a->street) + ";" + part(a->city) +
               ";" + part(a->province) + ";" + part(a->postalcode) + ";" + part(a->country) + "\r\n";
    }
    // The single address text is put in the city place. Reading the line back gives the pieces
    // ":", "", the text, "", "" and "", and the reader copies the city into address again.
    if (c.address) out += "ADR;:;;" + *c.address + ";;;\r\n";
    // The "X-" gives the reader a "-" to split at, so "X-HOME" comes back as the name "HOME".
    for (const auto& d : c.dateArray)
        if (d) out += "ABDATE:X-" + (d->name && !d->name->empty() ? *d->name : "HOME") + ":" + part(d->value) + "\r\n";
    for (const auto& r : c.contactRelatedArray)
        if (r)
            out += "X-ContactRelated;" + (r->name && !r->name->empty() ? *r->name : "OTHER") + ":" + part(r->value) +
                   "\r\n";
    auto entries = [&](const Entries& list, const std::string& key, const char* fallback) {
        // Entries without a value are left out altogether, so a list can yield fewer lines than it
        // has elements.
        for (const auto& e : list)
            if (e && e->accountInfo && !e->accountInfo->empty())
                out += key + typeOf(e->accountType, fallback) + ":" + *e->accountInfo + "\r\n";
    };
    entries(c.emailArray, "EMAIL;", "HOME");
    entries(c.phoneNumberArray, "TEL;", "HOME");
    for (const auto& e : c.urlArray) {
        if (!e || !e->accountInfo || e->accountInfo->empty()) continue;
        // An entry whose type is present but empty becomes a bare "URL:" line, and the reader
        // makes an empty type of that again. A missing type becomes HOME, so this list can't go
        // through the shared lambda.
        if (e->accountType && e->accountType->empty())
            out += "URL:" + *e->accountInfo + "\r\n";
        else
            out += "URL;" + typeOf(e->accountType, "HOME") + ":" + *e->accountInfo + "\r\n";
    }
    entries(c.imArray, "X-IM-", "AIM");
    entries(c.snsArray, "X-SNS-", "SNS");
    line("BDAY:", c.birthday);
    line("NOTE:", c.notes);
    // The photo text is written as it stands and must already be Base64. It comes after the note,
    // whose end the reader recognises by this key.
    line("PHOTO;ENCODING=BASE64;PNG:", c.photoData);
    out += "END:VCARD\r\n";
    return out;
}

// Goes through the lines once and always returns a contact; an empty card gives one with no field
// filled in. Lines with an unknown key or too few pieces are passed over without stopping the
// rest. Repeated single fields keep the last value, while list properties add an entry each time.
std::shared_ptr<ContactBaseInfo> VCard::generateContactInfoWithStandVcard(const std::string& card) {
    auto contact = std::make_shared<ContactBaseInfo>();
    auto& c = *contact;
    auto lines = split(card, "\r\n");
    // Fewer than two pieces means the card has no CRLF, so it is split at bare line feeds instead.
    if (lines.size() < 2) lines = split(card, "\n");
    const std::size_t n = lines.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto& l = lines[i];
        std::string type, value;
        if (startsWith(l, "N:")) {
            auto p = fieldPieces(l.substr(2), 5);
            if (!p) continue;
            c.lastName = unescaped((*p)[0]);
            c.firstName = unescaped((*p)[1]);
            c.middleName = unescaped((*p)[2]);
            c.prefix = unescaped((*p)[3]);
            c.suffix = unescaped((*p)[4]);
        } else if (startsWith(l, "UID:")) {
            c.contactLUID = l.substr(4);
        } else if (startsWith(l, "PHOTO;")) {
            // The whole line is the default; it is replaced by the bare data when one of the three
            // known prefixes matches. With another encoding or format the header stays in
            // photoData.
            c.photoData = l;
            for (const char* prefix : {"PHOTO;ENCODING=BASE64;PNG:", "PHOTO;ENCODING=BASE64;JPEG:",
                                       "PHOTO;ENCODING=BASE64;GIF:"})
                if (startsWith(l, prefix)) c.photoData = l.substr(std::char_traits<char>::length(prefix));
        } else if (startsWith(l, "NICKNAME:")) {
            c.nickName = l.substr(9);
        } else if (startsWith(l, "X-PHONETIC-FIRST-NAME:")) {
            c.firstNamePhonetic = l.substr(22);
        } else if (startsWith(l, "X-PHONETIC-MIDDLE-NAME:")) {
            c.middleNamePhonetic = l.substr(23);
        } else if (startsWith(l, "X-PHONETIC-LAST-NAME:")) {
            c.lastNamePhonetic = l.substr(21);
        } else if (startsWith(l, "ORG:")) {
            // The number of places is not fixed here, so escaped separators are hidden before the
            // only split: "A\;B;Sales" gives the company "A;B" and the department "Sales".
            auto p = split(replaced(l.substr(4), "\\;", kPlaceholder), ";");
            c.company = unescaped(p[0]);
            // A value without ";" has no department.
            if (p.size() > 1) c.departmentName = unescaped(p[1]);
        } else if (startsWith(l, "TITLE:")) {
            c.jobTitle = l.substr(6);
        } else if (startsWith(l, "ABDATE:")) {
            auto p = split(l.substr(7), ":");
            if (p.size() < 2) continue;
            // The name is the piece after the first "-": "X-ANNIVERSARY" gives "ANNIVERSARY".
            auto named = split(p[0], "-");
            auto date = std::make_shared<ExtPropertyObj>();
            // A label without "-" is taken whole.
            date->name = named.size() > 1 ? named[1] : p[0];
            date->value = p[1];
            c.dateArray.push_back(date);
        } else if (startsWith(l, "X-ContactRelated;")) {
            if (!typeAndValue(l.substr(17), type, value)) continue;
            auto related = std::make_shared<ExtPropertyObj>();
            related->name = type;
            related->value = value;
            c.contactRelatedArray.push_back(related);
        } else if (startsWith(l, "ADR")) {
            auto a = std::make_shared<AddressObj>();
            // This form has no type, so the first piece is the building itself and addressLine1
            // stays unset.
            if (startsWith(l, "ADR:")) {
                auto p = fieldPieces(l.substr(4), 6);
                if (!p) continue;
                a->building = (*p)[0];
                a->street = (*p)[1];
                a->city = (*p)[2];
                a->province = (*p)[3];
                a->postalcode = (*p)[4];
                a->country = (*p)[5];
            } else {
                // substr throws when it starts beyond the end, as it would for a line of just
                // "ADR". The empty text used instead has too few pieces, and the line is skipped.
                auto p = fieldPieces(l.size() > 4 ? l.substr(4) : std::string(), 6);
                if (!p) continue;
                // The type and the building share the first piece: "HOME:12" gives addressLine1
                // "HOME" and building "12".
                if (typeAndValue((*p)[0], type, value)) {
                    a->addressLine1 = type;
                    a->building = value;
                } else {
                    // A first piece without ":" is the type alone.
                    a->addressLine1 = (*p)[0];
                }
                a->street = (*p)[1];
                a->city = (*p)[2];
                a->province = (*p)[3];
                a->postalcode = (*p)[4];
                a->country = (*p)[5];
            }
            // Placeholders are turned back only after the split, when a ";" can no longer be
            // mistaken for a separator.
            for (auto* field : {&a->postalcode, &a->building, &a->street, &a->addressLine1, &a->city, &a->province,
                                &a->country})
                if (*field) *field = unescaped(**field);
            // Each address line overwrites this, so with several of them the city of the last one
            // stays.
            c.address = a->city;
            c.addressArray.push_back(a);
        } else if (startsWith(l, "BDAY:")) {
            c.birthday = l.substr(5);
        } else if (startsWith(l, "NOTE:")) {
            std::string note = l.substr(5);
            for (std::size_t j = i + 1; j < n; ++j) {
                if (j != i + 1 && j + 2 > n) break;
                if (isVcardKey(lines[j])) break;
                // The line break lost in the split is put back as CRLF, whichever kind the card
                // used.
                note += "\r\n" + lines[j];
            }
            c.notes = note;
        } else if (startsWith(l, "URL:")) {
            c.urlArray.push_back(entry(0, false, "", l.substr(4)));
        } else if (startsWith(l, "URL;")) {
            if (typeAndValue(l.substr(4), type, value)) c.urlArray.push_back(entry(0, false, type, value));
        } else if (startsWith(l, "EMAIL;")) {
            if (typeAndValue(l.substr(6), type, value)) c.emailArray.push_back(entry(2, true, type, value));
        } else if (startsWith(l, "TEL;")) {
            auto rest = l.substr(4);
            if (!rest.empty() && typeAndValue(rest, type, value))
                c.phoneNumberArray.push_back(entry(1, false, type, value));
        } else if (startsWith(l, "X-IM-") || startsWith(l, "X-SNS-")) {
            bool im = startsWith(l, "X-IM-");
            std::string alt = im ? "X-IM-ALT-" : "X-SNS-ALT-";
            // "ALT" in the key marks an entry that is not primary. The longer prefix has to be
            // tested, since an ALT line also starts with the plain one.
            bool primary = !startsWith(l, alt);
            std::string prefix = primary ? (im ? "X-IM-" : "X-SNS-") : alt;
            if (!typeAndValue(l, type, value)) continue;
            // The whole line was split at its colon, so type still holds the key:
            // "X-IM-ALT-QQ:123" gives "X-IM-ALT-QQ", and cutting the prefix leaves "QQ" with the
            // value "123". The min keeps substr from starting beyond the end, where it would
            // throw.
            auto e = entry(3, primary, type.substr(std::min(prefix.size(), type.size())), value);
            (im ? c.imArray : c.snsArray).push_back(e);
        }
    }
    return contact;
}

// The table keys must be written in lower case, because the label is lowercased before the lookup.
// A missing or unknown label becomes "OTHER".
std::string VCard::convertLabelToType(const Text& label) {
    static const std::map<std::string, std::string> table = {
        {"_$!<mobile>!$_", "CELL"},         {"iphone", "IPHONE"},           {"_$!<home>!$_", "HOME"},
        {"_$!<work>!$_", "WORK"},           {"_$!<main>!$_", "MAIN"},       {"_$!<homefax>!$_", "HOME;FAX"},
        {"_$!<workfax>!$_", "WORK;FAX"},    {"_$!<pager>!$_", "PAGER"},     {"_$!<anniversary>!$_", "ANNIVERSARY"},
        {"_$!<father>!$_", "Father"},       {"_$!<mother>!$_", "Mother"},   {"_$!<parent>!$_", "Parent"},
        {"_$!<brother>!$_", "Brother"},     {"_$!<sister>!$_", "Sister"},   {"_$!<child>!$_", "Child"},
        {"_$!<friend>!$_", "Friend"},       {"_$!<spouse>!$_", "Spouse"},   {"_$!<partner>!$_", "Partner"},
        {"_$!<assistant>!$_", "Assistant"}, {"_$!<manager>!$_", "Manager"},
    };
    if (!label) return "OTHER";
    auto it = table.find(asciiLowercased(*label));
    return it == table.end() ? "OTHER" : it->second;
}

std::string VCard::convertTypeToLabel(const Text& type) {
    using namespace platform;
    static const std::map<std::string, std::string> table = {
        {"mobile", kABPersonPhoneMobileLabel},
        {"home phone", kABHomeLabel},
        {"work phone", kABWorkLabel},
        {"home fax", kABPersonPhoneHomeFAXLabel},
        {"work fax", kABPersonPhoneWorkFAXLabel},
        {"Father", kABPersonFatherLabel},
        {"Mother", kABPersonMotherLabel},
        {"Parent", kABPersonParentLabel},
        {"Brother", kABPersonBrotherLabel},
        {"Sister", kABPersonSisterLabel},
        {"Child", kABPersonChildLabel},
        {"Friend", kABPersonFriendLabel},
        {"Spouse", kABPersonSpouseLabel},
        {"Partner", kABPersonPartnerLabel},
        {"Assistant", kABPersonAssistantLabel},
        {"Manager", kABPersonManagerLabel},
        {"CELL", kABPersonPhoneMobileLabel},
        {"IPHONE", kABPersonPhoneIPhoneLabel},
        {"HOME", kABHomeLabel},
        {"WORK", kABWorkLabel},
        {"MAIN", kABPersonPhoneMainLabel},
        {"PAGER", kABPersonPhonePagerLabel},
        {"OTHER", kABOtherLabel},
        {"HOME;FAX", kABPersonPhoneHomeFAXLabel},
        {"WORK;FAX", kABPersonPhoneWorkFAXLabel},
        {"ANNIVERSARY", kABPersonAnniversaryLabel},
    };
    if (!type || type->empty()) return kABHomeLabel;
    auto it = table.find(*type);
    // The exact spelling is tried first because the table mixes "Father", "home fax" and "CELL".
    // The second try finds only the upper-case keys, so "cell" works, but "father" becomes
    // "FATHER" and ends as the home label.
    if (it == table.end()) it = table.find(platform::Text::uppercase(*type));
    return it == table.end() ? std::string(kABHomeLabel) : it->second;
}

std::string VCard::convertAIMLabelToType(const Text& service) {
    using namespace platform;
    auto s = service.value_or("");
    // The platform's service names are compared exactly, the remaining ones without regard to
    // case. A missing or unknown service ends as "AIM".
    if (s == kABPersonInstantMessageServiceYahoo) return "YAHOO";
    if (s == kABPersonInstantMessageServiceJabber) return "JABBER";
    if (s == kABPersonInstantMessageServiceMSN) return "MSN";
    if (s == kABPersonInstantMessageServiceICQ) return "ICQ";
    if (s == kABPersonInstantMessageServiceAIM) return "AIM";
    if (equalsIgnoringCase(s, "GoogleTalk")) return "GTALK";
    for (const char* name : {"SKYPE", "QQ", "GADUGADU"})
        if (equalsIgnoringCase(s, name)) return name;
    return "AIM";
}

std::string VCard::convertAIMTypeToLable(const Text& type) {
    using namespace platform;
    if (!type || type->empty()) return "AIM";
    const auto& t = *type;
    // These types must match in their exact case, with "msn" as the one extra spelling, while
    // GTALK and those after it match in any case. Whatever is left over becomes "AIM".
    if (t == "YAHOO") return kABPersonInstantMessageServiceYahoo;
    if (t == "JABBER") return kABPersonInstantMessageServiceJabber;
    if (t == "MSN" || t == "msn") return kABPersonInstantMessageServiceMSN;
    if (t == "ICQ") return kABPersonInstantMessageServiceICQ;
    if (t == "AIM") return kABPersonInstantMessageServiceAIM;
    if (equalsIgnoringCase(t, "GTALK")) return "GoogleTalk";
    if (equalsIgnoringCase(t, "SKYPE")) return "Skype";
    if (equalsIgnoringCase(t, "QQ")) return "QQ";
    if (equalsIgnoringCase(t, "GADUGADU")) return "GaduGadu";
    return "AIM";
}

std::string VCard::convertSNSLabelToType(const Text& service) {
    // Lowercasing first makes the comparison ignore case: "Facebook" matches "facebook" and is
    // returned as "FACEBOOK".
    auto s = asciiLowercased(service.value_or(""));
    for (const char* name : {"facebook", "twitter", "linkedin", "myspace", "gamecenter", "flickr"})
        if (s == name) return platform::Text::uppercase(s);
    return "SNS";
}

std::string VCard::convertSNSTypeToLable(const Text& type) {
    auto t = type.value_or("");
    // These three are accepted in all lower or all upper case, the next group only in upper case.
    // A mixed "Facebook" matches neither and gives "SNS".
    for (const char* name : {"facebook", "twitter", "linkedin"})
        if (t == name || t == platform::Text::uppercase(name)) return name;
    for (const char* name : {"myspace", "gamecenter", "flickr"})
        if (t == platform::Text::uppercase(name)) return name;
    return "SNS";
}

bool VCard::isVcardKey(const std::string& line) {
    // The comparison is case-sensitive and looks only at the start of the line, so "Tel;" or a key
    // further in does not count.
    for (const char* key : kKeys)
        if (startsWith(line, key)) return true;
    return false;
}
