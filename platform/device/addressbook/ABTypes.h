/*
 * Supplies the constants, enums and the one value type that address book code shares; it keeps no
 * state. A property id says which field is meant, and the field's kind says which ABScalar
 * alternative its value takes. Bit 0x100 of the kind separates a single value from a multi-value.
 * The constants are inline, so including this header in many sources still gives one definition of
 * each.
 */
#pragma once
// The address book's vocabulary: record and property identifiers, value kinds,
// the labels the phone writes into multi-values, and the error domain.
#include <cstdint>
#include <string>
#include <variant>

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

namespace platform {

using ABRecordID = std::int32_t;
using ABPropertyID = std::int32_t;
using ABMultiValueIdentifier = std::int32_t;

// Both id types are signed, so -1 can be stored in them. Compare with the constant: -1 converts to
// true and would pass a plain truth test.
inline constexpr ABRecordID kABRecordInvalidID = -1;
inline constexpr ABMultiValueIdentifier kABMultiValueInvalidIdentifier = -1;

enum ABRecordType { kABPersonType = 0, kABGroupType = 1, kABSourceType = 2 };

// A property holds one value of a kind, or a multi-value of that kind.
enum ABPropertyType {
    // Zero converts to false, so a kind can be tested directly for being known.
    kABInvalidPropertyType = 0x0,
    // Kinds 1 to 5 are a count, not flags. Real is 0x3, which shares bits with string (0x1) and
    // integer (0x2), so compare the whole kind and never test it bit by bit.
    kABStringPropertyType = 0x1,
    kABIntegerPropertyType = 0x2,
    kABRealPropertyType = 0x3,
    kABDateTimePropertyType = 0x4,
    kABDictionaryPropertyType = 0x5,
    // A single bit above all the plain kinds. `kind & kABMultiValueMask` tells whether a property
    // is a multi-value, and `kind & ~kABMultiValueMask` gives the kind of its entries: 0x105
    // becomes 0x5, a dictionary.
    kABMultiValueMask = 0x100,
    kABMultiStringPropertyType = kABMultiValueMask | kABStringPropertyType,
    kABMultiIntegerPropertyType = kABMultiValueMask | kABIntegerPropertyType,
    kABMultiRealPropertyType = kABMultiValueMask | kABRealPropertyType,
    kABMultiDateTimePropertyType = kABMultiValueMask | kABDateTimePropertyType,
    kABMultiDictionaryPropertyType = kABMultiValueMask | kABDictionaryPropertyType,
};

// One value of a property or of a multi-value entry. Dictionaries (addresses,
// instant-message accounts) are JSON objects of texts.
struct ABScalar : std::variant<std::string, std::int64_t, double, Date, Value> {
    using Base = std::variant<std::string, std::int64_t, double, Date, Value>;
    using Base::Base;
    // Text could convert to a std::string or to a JSON Value; this overload settles on the string.
    // The pointer must not be null, and the characters are copied.
    ABScalar(const char* text) : Base(std::string(text)) {}
    // An int converts to both the integer and the real alternative; this overload picks the
    // integer, so ABScalar(3) holds a 64-bit 3 and not 3.0.
    ABScalar(int number) : Base(std::int64_t(number)) {}
};

// The alternatives of ABScalar stand in the order of kinds 1 to 5, so a double, at index 2,
// corresponds to kind 0x3. A scalar is one value, so no alternative stands for a multi-value kind.
ABPropertyType ABScalarType(const ABScalar& value);

// Person properties.
inline constexpr ABPropertyID kABPersonFirstNameProperty = 0;
// The ids are neither consecutive nor listed in order, and some numbers below the highest, such as
// 2 and 16, name nothing here. Go through the constants, not through a range of numbers.
inline constexpr ABPropertyID kABPersonLastNameProperty = 1;
inline constexpr ABPropertyID kABPersonMiddleNameProperty = 6;
inline constexpr ABPropertyID kABPersonFirstNamePhoneticProperty = 7;
inline constexpr ABPropertyID kABPersonLastNamePhoneticProperty = 8;
inline constexpr ABPropertyID kABPersonMiddleNamePhoneticProperty = 9;
inline constexpr ABPropertyID kABPersonOrganizationProperty = 10;
inline constexpr ABPropertyID kABPersonJobTitleProperty = 18;
inline constexpr ABPropertyID kABPersonDepartmentProperty = 11;
inline constexpr ABPropertyID kABPersonEmailProperty = 4;
inline constexpr ABPropertyID kABPersonBirthdayProperty = 17;
inline constexpr ABPropertyID kABPersonNoteProperty = 14;
inline constexpr ABPropertyID kABPersonCreationDateProperty = 27;
inline constexpr ABPropertyID kABPersonModificationDateProperty = 28;
inline constexpr ABPropertyID kABPersonAddressProperty = 5;
inline constexpr ABPropertyID kABPersonDateProperty = 12;
inline constexpr ABPropertyID kABPersonKindProperty = 15;
inline constexpr ABPropertyID kABPersonPhoneProperty = 3;
inline constexpr ABPropertyID kABPersonInstantMessageProperty = 13;
inline constexpr ABPropertyID kABPersonURLProperty = 22;
inline constexpr ABPropertyID kABPersonRelatedNamesProperty = 23;
inline constexpr ABPropertyID kABPersonNicknameProperty = 19;
inline constexpr ABPropertyID kABPersonPrefixProperty = 20;
inline constexpr ABPropertyID kABPersonSuffixProperty = 21;
inline constexpr ABPropertyID kABPersonSocialProfileProperty = 46;
// Group and source properties.
inline constexpr ABPropertyID kABGroupNameProperty = 100;
// Group and source ids start at 100, above the highest person id (46), so no number here names a
// field of two record types.
inline constexpr ABPropertyID kABSourceNameProperty = 110;
inline constexpr ABPropertyID kABSourceTypeProperty = 111;

// The kind a person property holds; kABInvalidPropertyType for an unknown id.
ABPropertyType ABPersonGetTypeOfProperty(ABPropertyID property);

// Source types: local, and the remote kinds a phone may carry.
inline constexpr std::int64_t kABSourceTypeLocal = 0x0;
// Typed as 64-bit integers to match the integer alternative of ABScalar, so they can be stored and
// compared without a cast.
inline constexpr std::int64_t kABSourceTypeExchange = 0x1;
// Compare source types as whole numbers: this one also has bit 0x1 set, so a mask test for
// Exchange would match both.
inline constexpr std::int64_t kABSourceTypeExchangeGAL = 0x1000001;
inline constexpr std::int64_t kABSourceTypeCardDAV = 0x4;

// Person kinds (kABPersonKindProperty).
inline constexpr std::int64_t kABPersonKindPerson = 0;
inline constexpr std::int64_t kABPersonKindOrganization = 1;

// Labels, as the phone stores them; other labels are the user's own texts.
inline constexpr const char* kABWorkLabel = "_$!<Work>!$_";
// These are C strings, so == between two of them compares addresses. Put one side in a std::string
// to compare the text.
inline constexpr const char* kABHomeLabel = "_$!<Home>!$_";
inline constexpr const char* kABOtherLabel = "_$!<Other>!$_";
inline constexpr const char* kABPersonPhoneMobileLabel = "_$!<Mobile>!$_";
// This label lacks the marker characters around the others, so code that knows built-in labels by
// those markers would take it for a user's text.
inline constexpr const char* kABPersonPhoneIPhoneLabel = "iPhone";
inline constexpr const char* kABPersonPhoneMainLabel = "_$!<Main>!$_";
inline constexpr const char* kABPersonPhoneHomeFAXLabel = "_$!<HomeFAX>!$_";
inline constexpr const char* kABPersonPhoneWorkFAXLabel = "_$!<WorkFAX>!$_";
inline constexpr const char* kABPersonPhoneOtherFAXLabel = "_$!<OtherFAX>!$_";
inline constexpr const char* kABPersonPhonePagerLabel = "_$!<Pager>!$_";
inline constexpr const char* kABPersonHomePageLabel = "_$!<HomePage>!$_";
inline constexpr const char* kABPersonAnniversaryLabel = "_$!<Anniversary>!$_";
inline constexpr const char* kABPersonFatherLabel = "_$!<Father>!$_";
inline constexpr const char* kABPersonMotherLabel = "_$!<Mother>!$_";
inline constexpr const char* kABPersonParentLabel = "_$!<Parent>!$_";
inline constexpr const char* kABPersonBrotherLabel = "_$!<Brother>!$_";
inline constexpr const char* kABPersonSisterLabel = "_$!<Sister>!$_";
inline constexpr const char* kABPersonChildLabel = "_$!<Child>!$_";
inline constexpr const char* kABPersonFriendLabel = "_$!<Friend>!$_";
inline constexpr const char* kABPersonSpouseLabel = "_$!<Spouse>!$_";
inline constexpr const char* kABPersonPartnerLabel = "_$!<Partner>!$_";
inline constexpr const char* kABPersonAssistantLabel = "_$!<Assistant>!$_";
inline constexpr const char* kABPersonManagerLabel = "_$!<Manager>!$_";

// Dictionary keys of addresses, instant-message accounts and social profiles.
inline constexpr const char* kABPersonAddressStreetKey = "Street";
inline constexpr const char* kABPersonAddressCityKey = "City";
inline constexpr const char* kABPersonAddressStateKey = "State";
inline constexpr const char* kABPersonAddressZIPKey = "ZIP";
inline constexpr const char* kABPersonAddressCountryKey = "Country";
inline constexpr const char* kABPersonAddressCountryCodeKey = "CountryCode";
// Lower case, unlike the address keys; JSON keys are matched case by case.
inline constexpr const char* kABPersonInstantMessageServiceKey = "service";
inline constexpr const char* kABPersonInstantMessageUsernameKey = "username";
// The service names from here to QQ are values stored under the service key, not keys themselves.
inline constexpr const char* kABPersonInstantMessageServiceYahoo = "Yahoo";
inline constexpr const char* kABPersonInstantMessageServiceJabber = "Jabber";
inline constexpr const char* kABPersonInstantMessageServiceMSN = "MSN";
inline constexpr const char* kABPersonInstantMessageServiceICQ = "ICQ";
inline constexpr const char* kABPersonInstantMessageServiceAIM = "AIM";
inline constexpr const char* kABPersonInstantMessageServiceQQ = "QQ";
inline constexpr const char* kABPersonSocialProfileURLKey = "url";
// The service and username keys have the same text as those of instant-message accounts, so they
// cannot tell the two dictionaries apart.
inline constexpr const char* kABPersonSocialProfileServiceKey = "service";
inline constexpr const char* kABPersonSocialProfileUsernameKey = "username";

// Errors of the address book (platform::Error values).
inline constexpr const char* ABAddressBookErrorDomain = "ABAddressBookErrorDomain";
// Zero is a real error code here, so a nonzero test on the code would miss it.
inline constexpr long kABOperationNotPermittedByStoreError = 0;
inline constexpr long kABOperationNotPermittedByUserError = 1;

// Only the value 3 grants access. Restricted and denied are nonzero too, so test for equality with
// Authorized, not for truth.
enum ABAuthorizationStatus {
    kABAuthorizationStatusNotDetermined = 0,
    kABAuthorizationStatusRestricted = 1,
    kABAuthorizationStatusDenied = 2,
    kABAuthorizationStatusAuthorized = 3,
};

// Sorting and composing a name are separate choices, although both enums use 0 for first name and
// 1 for last name.
enum ABPersonSortOrdering { kABPersonSortByFirstName = 0, kABPersonSortByLastName = 1 };
enum ABPersonCompositeNameFormat {
    kABPersonCompositeNameFormatFirstNameFirst = 0,
    kABPersonCompositeNameFormatLastNameFirst = 1,
};

// The value 1 is no format here, so a number from elsewhere needs checking before it is cast.
enum ABPersonImageFormat { kABPersonImageFormatThumbnail = 0, kABPersonImageFormatOriginalSize = 2 };

}  // namespace platform
