#pragma once
// How the family's class and operation names are made from schema names.
#include <string>
#include <string_view>

namespace buildergen {

// The root class of a schema file: its base name with every capital that
// directly follows another capital lowered, then "Root"
// ("GetRTFlow221" -> "GetRtflow221Root", "PXMessage" -> "PxmessageRoot").
std::string rootClassName(std::string_view fileBaseName);

// "messages/account/GetSmsCode121.proto" -> "GetSmsCode121".
std::string fileBaseName(std::string_view protoPath);

// A field name as the operations use it: underscores dropped, each following
// letter capitalised ("access_token" -> "accessToken"; "accessToken" stays).
std::string camelCase(std::string_view name);

// First letter upper-cased ("accessToken" -> "AccessToken").
std::string capitalised(std::string_view name);

// First letter lower-cased ("GetSmsCode" -> "getSmsCode").
std::string lowerFirst(std::string_view name);

// The reply name by the usual rule: "GetSmsCode" -> "getSmsCodeRsp".
std::string defaultReplyName(std::string_view messageName);

// Like CMake's string(MAKE_C_IDENTIFIER): every character that is not a letter
// or digit becomes "_", and a leading digit gets "_" in front.
std::string cIdentifier(std::string_view text);

// The accessor name protoc's C++ generator gives a field: lower-cased, with
// "_" after the keywords it knows ("typeId" -> "typeid_").
std::string protocAccessorName(std::string_view fieldName);

// C++ keywords and the macro names that would break generated code.
bool isCppKeyword(std::string_view word);

}  // namespace buildergen
