#include "QuorinPlugIn/base/NSStringEx.h"

#include "platform/foundation/Regex.h"

bool NSStringEx::is11MobileNumber(std::string_view text) {
    static const auto pattern = platform::Regex::compile("^1\\d{10}$");
    return pattern && pattern->matches(text);
}
