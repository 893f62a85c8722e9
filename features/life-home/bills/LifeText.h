#pragma once
// The life screens' texts of the string table, and the lenient reading of
// reply values they share.
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ValueForward.h"

namespace lifetext {

using platform::localized;
// "%@" (or "%s") in the format replaced by the argument, once.
std::string format(const std::string& format, const std::string& argument);
// A reply value as text: a text unchanged, a number as its decimal text;
// absent, null, "(null)" or another kind of value: nothing.
std::optional<std::string> text(const platform::Value& object, const std::string& key);
// The same, nothing read as "".
std::string textOrEmpty(const platform::Value& object, const std::string& key);
// A reply value that is there: neither missing nor null.
bool present(const platform::Value& object, const char* key);
// A reply of code "1" whose content's resultCode is "0".
bool succeeded(const platform::Value* reply, const std::string& code);
// The reply's "content" object, or an empty object.
platform::Value content(const platform::Value* reply);
// The content of a successful reply; otherwise, after a toast of the failure
// ("network_fail" without a reply, else `refusal` of the content or its
// "resultMsg"), nothing.
std::optional<platform::Value> succeededContent(const platform::Value* reply, const std::string& code,
                                                std::string (*refusal)(const platform::Value& content) = nullptr);
// The pieces of the text between the separators (one piece when there is none).
std::vector<std::string> split(const std::string& text, char by);
// "%.2f" of the amount.
std::string yuan(double amount);

}  // namespace lifetext
