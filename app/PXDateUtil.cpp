/*
 * Formats the current time, shortens server times for lists and compares two of them, parsing
 * through parseServerTime with one fixed pattern.
 */
#include "app/PXDateUtil.h"

#include "platform/foundation/NSDateCategories.h"
#include "app/NSStringUtils.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"

using namespace platform;

namespace {
std::optional<Date> parseServerTime(const std::string& text) {
    return DateFormatter(PXDateUtil::kServerTimeFormat).dateFromString(text);
}
}  // namespace

std::string PXDateUtil::getNowDateStr() { return getNowDateStrByFormateString(kServerTimeFormat); }

std::string PXDateUtil::getNowDateStrByFormateString(const std::string& pattern) {
    return DateFormatter(pattern).stringFromDate(Clock::now());
}

std::optional<std::string> PXDateUtil::getSimpleStyleTimeWithDateStr(const std::string& time) {
    auto date = parseServerTime(time);
    if (!date) return std::nullopt;
    // The clock is read once, so all three limits belong to the same moment even around midnight.
    Date now = Clock::now();
    // The limits run from oldest to newest, and the first match decides. On 1 January, the day
    // before is caught here and shown with its year, not as yesterday.
    if (*date < platform::NSDateCategories::dateYearStart(now)) return DateFormatter("yyyy-MM-dd").stringFromDate(*date);
    if (*date < platform::NSDateCategories::dateYesterday(now)) return DateFormatter("MM-dd").stringFromDate(*date);
    if (*date < platform::NSDateCategories::dateToday(now)) return std::string(kYesterday);
    return DateFormatter("HH:mm").stringFromDate(*date);
}

bool PXDateUtil::compareFirstDateGreaterThanSecondDate(const std::string& first, const std::string& second) {
    if (NSStringUtils::isEmpty(first) || NSStringUtils::isEmpty(second)) return true;
    auto a = parseServerTime(first), b = parseServerTime(second);
    if (!a || !b) return true;
    // Equal times give false.
    return *a > *b;
}
