#pragma once
// What the component's tests read and build alike: request bodies, reader
// results, dictionary texts and the service's time stamps.
#include <cstdint>
#include <memory>
#include <string>

#include "DUZeruvuvoz/Model/CommDefine/NDHttpRequest.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/TimeZone.h"

namespace ndtest {

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

inline std::string bodyOf(const std::shared_ptr<NDHttpRequest>& request) {
    return request && request->strBody ? *request->strBody : "<no request>";
}

// A reader's output dictionary for `reply`; its result goes to `code`.
template <class Read>
std::shared_ptr<FXDictionary> read(Read reader, const std::string& reply, std::int64_t* code = nullptr) {
    auto dict = FXDictionary::dictionary();
    auto result = reader(reply, dict);
    if (code) *code = result;
    return dict;
}

inline std::string text(const std::shared_ptr<FXDictionary>& d, const char* key) {
    auto v = d->objectForKeyAs<std::string>(key);
    return v ? *v : "<none>";
}

// The service's UTC time stamp of `seconds` ago.
inline std::string utcSecondsAgo(int seconds) {
    return platform::DateFormatter("yyyyMMddHHmmss", platform::TimeZone::utc())
        .stringFromDate(platform::Date::fromTimeIntervalSince1970(platform::Date::now().timeIntervalSince1970() - seconds));
}

}  // namespace ndtest
