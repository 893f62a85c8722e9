/*
 * Builds the guide, look-back and Orbisk requests and turns the list replies into station and day
 * models before handing them on. Requests go through the inherited JSON or XML call with a path, a
 * host read from the settings and a pair of callbacks; the two Orbisk play addresses go through
 * OrbiskHttpHeaderManage instead. Day lists from both kinds of source leave here sorted by play
 * date, the order the date pager relies on when it reverses them. A list reply of an unexpected
 * shape reaches the completion as an empty list, not as a failure. The clock offset is the state
 * this class adds, and a server-time reply overwrites it.
 */
#include "TelvixLibrary/live/TVDataProvider.h"

#include <algorithm>

#include "TelvixLibrary/TelvixSetting.h"
#include "TelvixLibrary/live/OrbiskHttpHeaderManage.h"
#include "platform/foundation/DateFormatter.h"

using platform::Value;

namespace {

using telvix::setting;

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty: an empty one matches at every position
// and the loop would not end.
std::string replacedAll(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Oldest day first. The sort is stable, so days with an equal play date keep the order the reply
// gave them.
void sortDays(std::vector<TVStationDetail>& days) {
    std::stable_sort(days.begin(), days.end(), [](const TVStationDetail& a, const TVStationDetail& b) {
        return a.playDateDouble() < b.playDateDouble();
    });
}

}  // namespace

// Built on the first call and kept until the program ends. It has to be owned by a shared_ptr,
// because the server-time request takes a weak pointer from the object itself.
std::shared_ptr<TVDataProvider> TVDataProvider::sharedInstance() {
    static std::shared_ptr<TVDataProvider> instance = std::make_shared<TVDataProvider>();
    return instance;
}

void TVDataProvider::getTVListWithCompletionFailure(Stations completion, Failure failure) {
    std::string path = "kwandel-lvoms-epg/epg/getChannels.shtml?templateId=" + setting("telvix.guide_template_id") +
                       "&sortorder=desc";
    requestJsonWithParameterForHostCompletionFailure(
        path, setting("telvix.guide_base_url"),
        [completion](const Value& reply) {
            std::vector<TVStation> stations;
            // A reply that is not an array skips the loop, and the completion still runs with no
            // stations.
            if (reply.is_array())
                for (Value entry : reply) {
                    // The loop works on a copy of each entry, since the reply is const. The logo
                    // path has to be changed before the model is built from it: "x/logo/a.png"
                    // becomes "x/logoDiz/a.png". An entry whose logo is missing or not a string
                    // goes on unchanged.
                    if (entry.is_object() && entry.contains("logo") && entry["logo"].is_string())
                        entry["logo"] = replacedAll(entry["logo"].get<std::string>(), "/logo/", "/logoDiz/");
                    stations.push_back(TVStation::modelObjectWithDictionary(entry));
                }
            if (completion) completion(std::move(stations));
        },
        std::move(failure));
}

// Shared by the guide and the look-back lists, which differ only in host and template id.
void TVDataProvider::getDays(const std::string& host, const std::string& templateId, const std::string& uuid,
                             Days completion, Failure failure) {
    std::string path = "kwandel-lvoms-epg/epg/getAllDayPrograms.shtml?templateId=" + templateId + "&uuid=" + uuid +
                       "&sortorder=desc";
    requestJsonWithParameterForHostCompletionFailure(
        path, host,
        [completion](const Value& reply) {
            std::vector<TVStationDetail> days;
            if (reply.is_array())
                for (const auto& day : reply) days.push_back(TVStationDetail::modelObjectWithDictionary(day));
            // Sorted here because the order of the reply is not relied on, even though the request
            // names a sort order.
            sortDays(days);
            if (completion) completion(std::move(days));
        },
        std::move(failure));
}

void TVDataProvider::getProgramListForUUIDCompletionFailure(const std::string& uuid, Days completion, Failure failure) {
    getDays(setting("telvix.guide_base_url"), setting("telvix.guide_template_id"), uuid, std::move(completion),
            std::move(failure));
}

void TVDataProvider::getProgramListForUUIDFromBoxCompletionFailure(const std::string& uuid, Days completion,
                                                                   Failure failure) {
    // The look-back server is asked with a fixed template id, while the guide's own id comes from
    // the settings.
    getDays(setting("telvix.lookback_base_url"), "0282", uuid, std::move(completion), std::move(failure));
}

void TVDataProvider::getServerTimeWithCompletionFailure(std::function<void()>, Failure failure) {
    // The reply may arrive after the provider is gone, so the callback holds it weakly and then
    // does nothing. A reply that is not an object leaves the earlier offset in place.
    std::weak_ptr<TVDataProvider> weak = weak_from_this();
    requestJsonWithParameterForHostCompletionFailure(
        "kwandel-replay/getServerTime.jsp", setting("telvix.guide_base_url"),
        [weak](const Value& reply) {
            auto self = weak.lock();
            if (!self || !reply.is_object()) return;
            double server = TVRecordNumber(reply, "serverTime");
            // Device time minus server time, so the offset is positive when the device runs ahead:
            // a device at 1000 against a server at 940 gives 60.
            self->serverTimeOffset_ = platform::Date::now().timeIntervalSince1970() - server;
        },
        std::move(failure));
}

// Passes the reply on unparsed and returns the request's task, so the caller has a handle on the
// running request; the list requests return none.
std::shared_ptr<platform::HttpTask> TVDataProvider::getCurrentProgramCompletionFailure(const std::string& uuid,
                                                                                       Reply completion,
                                                                                       Failure failure) {
    return requestJsonWithParameterForHostCompletionFailure("kwandel-replay/getProgram.jsp?uuid=" + uuid + "&action=cur",
                                                            setting("telvix.guide_base_url"), std::move(completion),
                                                            std::move(failure));
}

std::shared_ptr<platform::HttpTask> TVDataProvider::getNextProgramProgramIDCompletionFailure(
    const std::string& uuid, const std::string& programId, Reply completion, Failure failure) {
    return requestJsonWithParameterForHostCompletionFailure(
        "kwandel-replay/getProgram.jsp?uuid=" + uuid + "&curprogramId=" + programId + "&action=next",
        setting("telvix.guide_base_url"), std::move(completion), std::move(failure));
}

void TVDataProvider::getOrbiskTvListWithDateCompletionFailure(std::optional<platform::Date> date, Reply completion,
                                                              Failure failure) {
    std::string path = "/zorvel/getProgramList";
    // Without a date the parameter is left out altogether, and the choice of day is up to the
    // server.
    if (date) path += "?date=" + stringFromDate(*date);
    requestJsonWithParameterForHostCompletionFailure(path, getOrbiskHost(), std::move(completion), std::move(failure));
}

void TVDataProvider::getOrbiskProgramListCompletionFailure(const Value& channel, Days completion, Failure failure) {
    std::string playbill = channel.is_object() && channel.contains("playbill") && channel["playbill"].is_string()
                               ? channel["playbill"].get<std::string>()
                               : "";
    requestXMLWithParameterForHostCompletionFailure(
        playbill + "/playbill.xml", getOrbiskHost(),
        [completion](const Value& reply) {
            std::vector<TVStationDetail> days;
            Value entries = reply.is_object() ? reply.value("Playbill", Value()) : Value();
            // One day is read as a dictionary rather than a list of one.
            if (entries.is_object()) entries = Value::array({entries});
            if (entries.is_array())
                for (const auto& entry : entries) {
                    if (!entry.is_object()) continue;
                    std::string day = entry.value("PlayDay", "");
                    // Days outside the window, or whose date does not parse, are dropped before a
                    // model is built for them.
                    if (isThreeDaysAgo(day)) days.push_back(TVStationDetail::initWithOrbiskDictionary(entry));
                }
            sortDays(days);
            if (completion) completion(std::move(days));
        },
        std::move(failure));
}

void TVDataProvider::getOrbiskPlayUrlOtherParameterCompletionFailure(const Value& parameters,
                                                                     const Value& otherParameters,
                                                                     std::function<void(const std::string&)> completion,
                                                                     Failure failure) {
    OrbiskHttpHeaderManage::getOrbiskPlayUrlWithParameterOtherParameterCompletionFailure(
        parameters, otherParameters, std::move(completion), std::move(failure));
}

void TVDataProvider::getOrbiskPlayBackUrlCompletionFailure(const Value& parameters, Reply completion, Failure failure) {
    OrbiskHttpHeaderManage::getOrbiskPlayBackUrlWithParameterCompletionFailure(parameters, std::move(completion),
                                                                               std::move(failure));
}

// Looked up in the settings on each call, so no copy is held here that could go stale.
std::string TVDataProvider::getOrbiskHost() const { return setting("telvix.orbisk_base_url"); }

// The dashed form is for the Orbisk list query; playbill days use the compact form read below, and
// the two are not interchangeable.
std::string TVDataProvider::stringFromDate(platform::Date date) {
    return platform::DateFormatter("yyyy-MM-dd").stringFromDate(date);
}

bool TVDataProvider::isThreeDaysAgo(const std::string& day) {
    platform::DateFormatter format("yyyyMMdd");
    auto start = format.dateFromString(day);
    // Formatting the current time and parsing it back cuts it to the start of today, so both sides
    // of the subtraction are day starts and the hour of the call does not matter.
    auto today = format.dateFromString(format.stringFromDate(platform::Date::now()));
    if (!start || !today) return false;
    double d = *today - *start;
    // Three days of 86400 seconds make 259200. Today gives 0 and passes, three days back gives
    // 259200 and still passes, four days back gives 345600 and fails, and tomorrow is negative and
    // fails.
    return d >= 0 && d <= 259200;
}
