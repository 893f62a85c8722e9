/*
 * Gives a person record its property types, its display name, its place in a sorted list and its
 * image. Name order and sort order both follow the current locale, with the family name first for
 * Chinese, Japanese and Korean. The image is loaded from the address book on demand, and an image
 * set or removed in memory takes precedence over the stored one until it is saved.
 */
#include "platform/device/addressbook/ABPerson.h"

#include <mutex>

#include <unicode/coll.h>
#include <unicode/unistr.h>

#include "platform/device/addressbook/ABAddressBook.h"
#include "platform/device/addressbook/ABSource.h"
#include "platform/foundation/BatchAllocator.h"
#include "platform/foundation/Locale.h"

namespace platform {

ABPropertyType ABPersonGetTypeOfProperty(ABPropertyID property) {
    switch (property) {
        case kABPersonFirstNameProperty:
        case kABPersonLastNameProperty:
        case kABPersonMiddleNameProperty:
        case kABPersonFirstNamePhoneticProperty:
        case kABPersonLastNamePhoneticProperty:
        case kABPersonMiddleNamePhoneticProperty:
        case kABPersonOrganizationProperty:
        case kABPersonJobTitleProperty:
        case kABPersonDepartmentProperty:
        case kABPersonNoteProperty:
        case kABPersonNicknameProperty:
        case kABPersonPrefixProperty:
        case kABPersonSuffixProperty:
            return kABStringPropertyType;
        case kABPersonBirthdayProperty:
        case kABPersonCreationDateProperty:
        case kABPersonModificationDateProperty:
            return kABDateTimePropertyType;
        case kABPersonKindProperty:
            return kABIntegerPropertyType;
        case kABPersonEmailProperty:
        case kABPersonPhoneProperty:
        case kABPersonURLProperty:
        case kABPersonRelatedNamesProperty:
            return kABMultiStringPropertyType;
        case kABPersonDateProperty:
            return kABMultiDateTimePropertyType;
        case kABPersonAddressProperty:
        case kABPersonInstantMessageProperty:
        case kABPersonSocialProfileProperty:
            return kABMultiDictionaryPropertyType;
        default:
            return kABInvalidPropertyType;
    }
}

// Adds nothing to ABPerson but a public default constructor, which makeBatched needs to build the
// object.
struct MadePerson : ABPerson {};

// People come by the thousand (a handle's read of the book, a sync's write) and go together
// with their handle: made in blocks, not an allocation and a free each.
std::shared_ptr<ABPerson> ABPerson::create() { return makeBatched<MadePerson>(); }

std::shared_ptr<ABPerson> ABPerson::createInSource(const std::shared_ptr<ABSource>& source) {
    auto person = create();
    // Only the source's identifier is kept; copySource() looks the source up again through the
    // book. Without a source the field keeps its default.
    if (source) person->sourceID_ = source->getRecordID();
    return person;
}

ABPropertyType ABPerson::typeOfProperty(ABPropertyID property) const { return ABPersonGetTypeOfProperty(property); }

bool ABPerson::isWritable(ABPropertyID property) const {
    // Only the two dates are refused. An unknown property also answers true here; it is
    // typeOfProperty that reports it as invalid.
    return property != kABPersonCreationDateProperty && property != kABPersonModificationDateProperty;
}

namespace {

bool isCjk(char32_t c) {
    // The first range also holds kana, and the second the Hangul syllables, so Japanese and Korean
    // names count as well as Chinese ones.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}

bool allCjk(const std::string& text) {
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
    for (int32_t i = 0; i < u.length();) {
        const UChar32 c = u.char32At(i);
        if (!isCjk(static_cast<char32_t>(c))) return false;
        // Characters past U+FFFF take two UTF-16 units; stepping by the character's length keeps
        // the second half from being tested alone.
        i += U16_LENGTH(c);
    }
    return !text.empty();
}

bool cjkLocale() {
    const std::string id = Locale::current().identifier();
    return id.rfind("zh", 0) == 0 || id.rfind("ja", 0) == 0 || id.rfind("ko", 0) == 0;
}

int collate(const std::string& a, const std::string& b) {
    // One collator per thread and locale: compare() must not share a collator across threads.
    thread_local std::string localeId;
    thread_local std::unique_ptr<icu::Collator> collator;
    const Locale locale = Locale::current();
    // Creating a collator is costly, so it is kept until the locale's identifier changes. If
    // creation fails, the null pointer makes the next call try again, and this one compares bytes.
    if (!collator || localeId != locale.identifier()) {
        UErrorCode status = U_ZERO_ERROR;
        collator.reset(icu::Collator::createInstance(locale.icuLocale(), status));
        if (U_FAILURE(status)) collator.reset();
        localeId = locale.identifier();
    }
    if (!collator) return a.compare(b);
    UErrorCode status = U_ZERO_ERROR;
    const auto r = collator->compareUTF8(a, b, status);
    if (U_FAILURE(status)) return a.compare(b);
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

}  // namespace

ABPersonSortOrdering ABPerson::getSortOrdering() {
    return cjkLocale() ? kABPersonSortByLastName : kABPersonSortByFirstName;
}

ABPersonCompositeNameFormat ABPerson::getCompositeNameFormat() {
    return cjkLocale() ? kABPersonCompositeNameFormatLastNameFirst : kABPersonCompositeNameFormatFirstNameFirst;
}

std::optional<std::string> ABPerson::copyCompositeName() const {
    const auto part = [this](ABPropertyID p) { return copyString(p).value_or(""); };
    std::vector<std::string> parts;
    // The locale decides the order, not the script of the name: the same person is "Ann Lee" under
    // English and "Lee Ann" under Japanese. Prefix and suffix stay at the ends in both.
    if (getCompositeNameFormat() == kABPersonCompositeNameFormatLastNameFirst)
        parts = {part(kABPersonPrefixProperty), part(kABPersonLastNameProperty), part(kABPersonMiddleNameProperty),
                 part(kABPersonFirstNameProperty), part(kABPersonSuffixProperty)};
    else
        parts = {part(kABPersonPrefixProperty), part(kABPersonFirstNameProperty), part(kABPersonMiddleNameProperty),
                 part(kABPersonLastNameProperty), part(kABPersonSuffixProperty)};
    // Unset parts came in as empty strings; they must go before the test below, since allCjk is
    // false for an empty text and would force blanks into the name.
    std::erase_if(parts, [](const std::string& p) { return p.empty(); });
    if (parts.empty()) {
        auto org = copyString(kABPersonOrganizationProperty);
        if (org && !org->empty()) return org;
        return std::nullopt;
    }
    // Names written in Chinese characters run together; others take a blank.
    const bool together = std::all_of(parts.begin(), parts.end(), allCjk);
    std::string name;
    for (const auto& p : parts) {
        if (!name.empty() && !together) name += ' ';
        name += p;
    }
    return name;
}

int ABPerson::comparePeopleByName(const ABPerson& a, const ABPerson& b, ABPersonSortOrdering ordering) {
    const auto keys = [ordering](const ABPerson& p) {
        const auto s = [&p](ABPropertyID id) { return p.copyString(id).value_or(""); };
        std::string first = s(kABPersonFirstNameProperty), last = s(kABPersonLastNameProperty);
        std::vector<std::string> k = ordering == kABPersonSortByLastName
                                         ? std::vector<std::string>{last, first, s(kABPersonMiddleNameProperty)}
                                         : std::vector<std::string>{first, last, s(kABPersonMiddleNameProperty)};
        // A person with no name at all is sorted by the organization, placed as the leading key so
        // that companies mix with people's names.
        if (k[0].empty() && k[1].empty() && k[2].empty()) k[0] = s(kABPersonOrganizationProperty);
        return k;
    };
    const auto ka = keys(a), kb = keys(b);
    for (std::size_t i = 0; i < ka.size(); ++i) {
        // This holds for each key, not only the first: "Ann" without a last name comes after "Ann
        // Lee", because the first keys tie and the second is empty.
        if (ka[i].empty() != kb[i].empty()) return ka[i].empty() ? 1 : -1;  // nameless people go last
        if (int c = collate(ka[i], kb[i])) return c;
    }
    // Equal names fall back to the record identifier, which keeps the order fixed between calls.
    // Identifiers 3 and 7 give 0 - 1 = -1, with no subtraction of identifiers that could overflow.
    return (a.getRecordID() > b.getRecordID()) - (a.getRecordID() < b.getRecordID());
}

bool ABPerson::setImageData(const Bytes& data, Error* error) {
    if (data.empty()) return removeImageData(error);
    // image_ has two levels: the outer one unset means not looked up yet, the inner one unset
    // means known to have no image.
    image_ = std::optional<Bytes>(data);
    imageChanged_ = true;
    markChanged();
    return true;
}

std::optional<Bytes> ABPerson::copyImageData() const {
    // The result is kept even when it is no image, so later calls do not ask the book again. The
    // stored flag and the identifier are tested first to spare a load that could find nothing.
    if (!image_) {
        auto book = addressBook();
        image_ = (book && storedHasImage_ && getRecordID() != kABRecordInvalidID) ? book->loadImage(getRecordID())
                                                                                  : std::nullopt;
    }
    return *image_;
}

std::optional<Bytes> ABPerson::copyImageDataWithoutKeeping() const {
    // An image already in memory is used, but a loaded one is not stored in image_, so going
    // through many people does not leave all their images in memory.
    if (image_) return *image_;
    auto book = addressBook();
    return (book && storedHasImage_ && getRecordID() != kABRecordInvalidID) ? book->loadImage(getRecordID())
                                                                            : std::nullopt;
}

std::optional<Bytes> ABPerson::copyImageDataWithFormat(ABPersonImageFormat) const { return copyImageData(); }

// What is in memory outranks the stored flag, which can still be true after the image has been
// removed here.
bool ABPerson::hasImageData() const { return image_ ? image_->has_value() : storedHasImage_; }

bool ABPerson::removeImageData(Error*) {
    // With nothing to remove the person is not marked as changed, so no needless save follows from
    // it.
    if (!hasImageData()) return true;
    // The outer level must stay set: clearing it would mean "not looked up", and the stored image
    // would be loaded again.
    image_ = std::optional<Bytes>();
    imageChanged_ = true;
    markChanged();
    return true;
}

std::shared_ptr<ABSource> ABPerson::copySource() const {
    auto book = addressBook();
    return book ? book->getSourceWithRecordID(sourceID_) : nullptr;
}

}  // namespace platform
