#pragma once
// The stand-ins' today, "yyyy-MM-dd": the day their counts of a day go by (the
// garden's cares and pickups) and their samples are dated from. The service's
// day is the subscriber's, so it turns at midnight in the phone's time zone.
// With the setting sandbox.today "start" it is the day of its first use, for
// the rest of the process: a journey that runs across midnight meets one day
// of the service, as its steps expect; "yyyy-MM-dd" sets the day itself.
#include <optional>
#include <string>

namespace sandbox {

std::string serviceToday();

// A fixture's text with "${thisyear}", "${thisyear-1}", "${thismonth}" and
// "${yearmonth-1}" filled from the service's today; nothing when it names none.
std::optional<std::string> filledYears(const std::string& text);

}  // namespace sandbox
