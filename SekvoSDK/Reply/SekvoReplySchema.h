#pragma once
// The certificate server's replies, field by field: the names the security
// component reads (HTTPSTool) and the sandbox's certificate server writes,
// each written once here. The outcome stands in a header; a reply whose
// outcome is "0" has a `response` body with its transaction and business
// result.
#include "platform/foundation/ReplyField.h"

namespace sekvoreply {

using platform::reply::Element;
using platform::reply::Header;
using platform::reply::TextChild;

inline constexpr Header resultCode{"resultCode"};

inline constexpr Element response{"response"};
inline constexpr Element head{"head"};
inline constexpr TextChild transactionID{"transactionID"};
inline constexpr Element body{"body"};
inline constexpr TextChild bizCode{"bizCode"};
inline constexpr TextChild bizCodeDesc{"bizCodeDesc"};
// The certificate's ID, then "$" and its Base64 DER when one was issued.
inline constexpr TextChild certContent{"certContent"};

// The record a granted certificate reply reads as, by key.
namespace result {
inline constexpr const char* bizCode = sekvoreply::bizCode.name;
inline constexpr const char* certID = "certID";
inline constexpr const char* cert = "cert";
inline constexpr const char* bizCodeDesc = sekvoreply::bizCodeDesc.name;
}  // namespace result

}  // namespace sekvoreply
