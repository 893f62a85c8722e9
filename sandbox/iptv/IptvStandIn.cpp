/*
 * Serves a TV client's requests from fixtures, from values worked out per request and from replies
 * a test has set, after checking what was sent. The constructor registers the routes: those of the
 * routes() table pass through handle(), which decodes and checks their fields, while the others
 * check in their own lambdas. JSON answers then meet in answer() and the catalogue's XML in
 * answerXml(); both record the decoded request before they reply, so decoded() does not show a
 * request that was refused. Records, set replies, claim accounts and used nonces are shared
 * between handlers under mutex_, which is released before a helper that takes it again is called.
 */
#include "sandbox/iptv/IptvStandIn.h"
#include "sandbox/tiles/ItemTile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Cipher.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/Digest.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/Settings.h"
#include "sandbox/StandInRegistry.h"
#include "sandbox/WebPages.h"

using platform::Value;

namespace sandbox {

// One path of the platform: its method, the fixture it answers from, and
// the check of what it receives (an error text refuses the request).
struct IptvStandIn::Route {
    std::string method;
    // The path is the pattern of the route and also the key for records, set replies and
    // fixtureReply(), so it has to be unique in the table.
    std::string path;
    // This file name below the fixtures folder is read when neither a set reply nor a computed
    // value answers the request.
    std::string fixture;
    // Tells handle() where the fields come from: a JSON object in the body, a urlencoded body or
    // the query. With None nothing is decoded and the check receives an empty object.
    enum class Body { Json, Form, Query, None } body;
    // Runs after decoding and before anything is recorded or computed. The text it returns becomes
    // the "msg" of the refusal.
    std::function<std::optional<std::string>(const Value& fields)> check;
};

namespace {

std::filesystem::path fixturesDir() { return fixturesFolder("iptv"); }

// The paths behind {origin} have to agree with the prefixes that the constructor routes. The guide
// and the look-back server are told apart by "/epg/" and "/lookback/" alone, as the rest of their
// path is the same.
const StandInRegistration registeredIptvStandIn{"iptv", "sandbox.iptv_port", {
    {"telvix.register_base_url", "{origin}"},
    {"telvix.boot_base_url", "{origin}/Zorvel-server"},
    {"telvix.userservice_base_url", "{origin}"},
    {"telvix.facade_base_url", "{origin}"},
    {"telvix.guide_base_url", "{origin}/epg/"},
    {"telvix.lookback_base_url", "{origin}/lookback/"},
    {"telvix.orbisk_base_url", "{origin}/orbisk"},
    {"telvix.video_api_base_url", "{origin}/video"},
    {"telvix.box_api_base_url", "{origin}"},
    {"telvix.mobile_media_host", "{address}"},
    {"telvix.catalogue_base_url", "{origin}/"},
    {"telvix.image_base_url", "{origin}"}
}, [](int port) {
    StandInServer::Options options;
    options.port = port;
    return std::make_unique<IptvStandIn>(options);
}};

// A missing member and one that is not a text both read as "". A uid sent as the JSON number 5
// therefore counts as absent; where the difference matters, callers use contains() or
// requireTexts().
std::string text(const Value& fields, const char* key) {
    auto it = fields.find(key);
    return it != fields.end() && it->is_string() ? it->get<std::string>() : "";
}

// Every named member present and a text; nothing when so.
std::optional<std::string> requireTexts(const Value& fields, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        auto it = fields.find(name);
        // An empty text passes here. Callers that need content test for it themselves, as the
        // registration does for "mac".
        if (it == fields.end() || !it->is_string()) return std::string("the text ") + name + " is missing";
    }
    return std::nullopt;
}

// No parameter beyond those named: the user service refuses what it does not know.
std::optional<std::string> onlyThese(const Value& fields, std::initializer_list<const char*> names) {
    // This looks for surplus names and lets missing ones pass; those are found by requireTexts()
    // or requireValue() in the same chain of checks.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        if (std::none_of(names.begin(), names.end(), [&](const char* name) { return it.key() == name; }))
            return "the parameter " + it.key() + " is unknown";
    return std::nullopt;
}

// A missing member compares as "" and is refused too, since the expected values given in this code
// are not empty.
std::optional<std::string> requireValue(const Value& fields, const char* key, const char* expected) {
    if (text(fields, key) != expected) return std::string(key) + " must be " + expected;
    return std::nullopt;
}

// The device identifier: 32 upper-case hexadecimal digits.
bool isHex32(const std::string& s) {
    return s.size() == 32 && s.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

// Shared by the user login and the user registration. The username may be any text with content,
// not just digits, because platformUser() finds a uid for either kind.
std::optional<std::string> checkValidateCode(const Value& fields) {
    if (text(fields, "username").empty()) return "username is empty";
    if (text(fields, "validateCode") != platform::Settings::shared().string("telvix.validate_code"))
        return "validateCode is wrong";
    return std::nullopt;
}

// The watch-to-earn reads carry the one field "uid", a number.
std::optional<std::string> checkBoxForm(const Value& f) {
    if (f.size() != 1 || !f.contains("uid")) return "the form holds exactly uid";
    // The empty uid needs its own test: the search for a character that is no digit finds nothing
    // in an empty text and would let it pass.
    if (text(f, "uid").empty() || text(f, "uid").find_first_not_of("0123456789") != std::string::npos)
        return "uid is no number";
    return std::nullopt;
}

// The two play requests of the video platform: its partner, the rate level as
// a text, and a replay's period.
std::optional<std::string> checkPlayBody(const std::string& path, const Value& body) {
    if (text(body, "partnerid") != platform::Settings::shared().string("telvix.partnerid")) return "partnerid is not the platform's";
    // The JSON type counts, so "3" passes and the number 3 is refused. contains() comes first
    // because operator[] on a const JSON object needs the key to be there.
    if (!body.contains("ratelevel") || !body["ratelevel"].is_string()) return "ratelevel is a text";
    if (path == IptvStandIn::kPlayBackPath)
        for (const char* key : {"playbackbegin", "playbackend"})
            if (text(body, key).empty()) return std::string("a replay needs ") + key;
    return std::nullopt;
}

// A size of 0 leaves the length open. With size 14, a text of 13 digits fails, and an empty text
// fails with either.
bool isDigits(const std::string& s, std::size_t size = 0) {
    return !s.empty() && (size == 0 || s.size() == size) && s.find_first_not_of("0123456789") == std::string::npos;
}

// One period of a watch upload: the members its record has, times as
// "yyyyMMddHHmmss", whole numbers as decimal texts, a duration that is the
// period's length in seconds.
std::optional<std::string> checkWatchPeriod(const std::string& path, const Value& period) {
    if (!period.is_object()) return "a period is an object";
    const bool data = path == IptvStandIn::kUploadWatchDataPath;
    // The two uploads have different members, and a name from the other one's list is refused.
    // Being listed does not make a member required: a data period may be empty, while a record
    // period needs at least watchType and duration.
    static const std::set<std::string> dataMembers = {"programeId", "objectName", "startTime", "endTime", "objectId", "detailsId"};
    static const std::set<std::string> recordMembers = {"watchType", "channelUuid", "channelName", "startTime", "endTime", "duration", "cityName"};
    // Names and types are settled before any value is read, so that in the checks below an empty
    // result of text() can only mean a missing or empty member.
    for (auto it = period.begin(); it != period.end(); ++it) {
        if (!(data ? dataMembers : recordMembers).count(it.key())) return "a period holds no member " + it.key();
        if (!it->is_string()) return it.key() + " is a text";
    }
    for (const char* key : {"startTime", "endTime"})
        if (period.contains(key) && !isDigits(text(period, key), 14)) return std::string(key) + " is yyyyMMddHHmmss";
    // Data periods end here, because watchType and duration belong to the record upload alone.
    if (data) {
        if (period.contains("programeId") && !isDigits(text(period, "programeId"))) return "programeId is a whole number";
        return std::nullopt;
    }
    // What the phone reports of its network, an unknown radio ("") included.
    static const std::set<std::string> networks = {"2G", "3G", "4G", "WIFI", "无网络", ""};
    // contains() is needed because "" is itself an accepted kind, and text() gives "" for a
    // missing member as well.
    if (!period.contains("watchType") || !networks.count(text(period, "watchType"))) return "watchType is no network kind";
    if (!isDigits(text(period, "duration"))) return "duration is a whole number of seconds";
    platform::DateFormatter stamp("yyyyMMddHHmmss");
    auto from = stamp.dateFromString(text(period, "startTime")), to = stamp.dateFromString(text(period, "endTime"));
    // A period from 10:00:00 to 10:01:30 lasts 90 seconds, so "89", "90" and "91" pass and "92" is
    // refused. When one of the two times is absent or does not parse, the comparison is left out.
    if (from && to && std::abs((*to - *from) - std::atof(text(period, "duration").c_str())) > 1)
        return "duration is not the period's length";
    return std::nullopt;
}

// Runs the checks from left to right and returns the first refusal. They are passed as functions,
// not as results, so that those after a refusal are not called; a later check may therefore rely
// on what an earlier one has proved.
template <class... Checks>
std::optional<std::string> firstOf(Checks... checks) {
    std::optional<std::string> why;
    ((why = why ? why : checks()), ...);
    return why;
}

// The table is built at the first call and kept until the program ends. The checks are functions,
// so the settings they compare with are read when a request arrives, not when the table is built.
const std::vector<IptvStandIn::Route>& routes() {
    using B = IptvStandIn::Route::Body;
    static const std::vector<IptvStandIn::Route> table = {
        {"POST", IptvStandIn::kRegisterPath, "register.json", B::Json,
         [](const Value& f) -> std::optional<std::string> {
             static const std::initializer_list<const char*> keys = {
                 "imei", "imsi", "model", "manufacturer", "board", "brand", "device", "fingerprint",
                 "hardware", "id", "release", "code", "mac", "phoneNum", "version"};
             // The count and requireTexts() together prove an exact match: with 15 members in all
             // and the 15 named ones present, there is no room for another.
             if (f.size() != keys.size()) return "registration takes exactly its 15 keys";
             if (auto why = requireTexts(f, keys)) return why;
             if (!isHex32(text(f, "imei")) || text(f, "imsi") != text(f, "imei")) return "imei and imsi are the device identifier";
             if (text(f, "code") != "000000000000000") return "code must be fifteen zeros";
             if (text(f, "brand") != "Apple" || text(f, "manufacturer") != "Apple") return "brand and manufacturer are Apple";
             if (text(f, "mac").empty()) return "mac is empty";
             return std::nullopt;
         }},
        {"POST", IptvStandIn::kBootPath, "findList.json", B::None, [](const Value&) { return std::optional<std::string>(); }},
        {"GET", IptvStandIn::kAnonymousLoginPath, "anonymousLogin.json", B::Query,
         [](const Value& f) {
             // No requireTexts() is needed in this chain, as the comparisons below also refuse a
             // member that is missing.
             return firstOf([&] { return onlyThese(f, {"devicetype", "idType", "deviceid"}); },
                            [&] { return requireValue(f, "devicetype", "MOBILE"); },
                            [&] { return requireValue(f, "idType", "1"); },
                            [&] { return isHex32(text(f, "deviceid")) ? std::nullopt : std::optional<std::string>("deviceid is no vendor identifier"); });
         }},
        {"GET", IptvStandIn::kUserLoginPath, "userLogin.json", B::Query,
         [](const Value& f) {
             // At login uid and userSource may be left out, but a uid that is sent must come with
             // userSource "3". The registration below demands both.
             return firstOf([&] { return onlyThese(f, {"username", "validateCode", "deviceid", "type", "version", "uid", "userSource"}); },
                            [&] { return requireTexts(f, {"username", "validateCode", "deviceid", "type", "version"}); },
                            [&] { return requireValue(f, "type", "other"); },
                            [&] { return f.contains("uid") ? requireValue(f, "userSource", "3") : std::nullopt; },
                            [&] { return checkValidateCode(f); });
         }},
        {"GET", IptvStandIn::kRegisterUserPath, "registerUser.json", B::Query,
         [](const Value& f) {
             return firstOf([&] { return onlyThese(f, {"username", "validateCode", "uid", "userSource"}); },
                            [&] { return requireTexts(f, {"username", "validateCode", "uid", "userSource"}); },
                            [&] { return requireValue(f, "userSource", "3"); },
                            [&] { return checkValidateCode(f); });
         }},
        {"POST", IptvStandIn::kGetJidPath, "getJid.json", B::Form,
         [](const Value& f) {
             return firstOf([&] { return requireValue(f, "userType", "2"); },
                            [&] {
                                return f.contains("uid") && text(f, "uid").find_first_not_of("0123456789") != std::string::npos
                                           ? std::optional<std::string>("uid is no number")
                                           : std::nullopt;
                            });
         }},
        // A title's detail: the catalogue template and the STBext object exactly as the phone sends them.
        {"GET", IptvStandIn::kMovieDetailPath, "movieDetail.json", B::Query,
         [](const Value& f) {
             return firstOf(
                 [&] { return requireTexts(f, {"templateId", "STBext", "programSeriesId"}); },
                 [&] {
                     return text(f, "templateId") == platform::Settings::shared().string("telvix.catalogue_template_id")
                                ? std::nullopt
                                : std::optional<std::string>("templateId is wrong");
                 },
                 [&] {
                     // The object is compared as text and not parsed, so another order of members
                     // or an added blank is refused.
                     return requireValue(f, "STBext",
                                         R"({"deviceGroupIds":[],"userGroupIds":[],"districtCode":"","abilities":["4K-0"]})");
                 });
         }},
        {"POST", IptvStandIn::kLevelInfoPath, "levelInfo.json", B::Form, checkBoxForm},
        {"POST", IptvStandIn::kCoinInfoPath, "coinInfo.json", B::Form, checkBoxForm},
        {"POST", IptvStandIn::kCoinHistoryPath, "coinHistory.json", B::Form, checkBoxForm},
    };
    return table;
}

// Every value becomes a JSON text, which is why the checks look for digits in texts. Params can
// hold a name several times, but the object keeps just the last one met; handle() therefore
// searches the raw query for repeats.
Value fieldsOf(const httplib::Params& params) {
    Value fields = Value::object();
    for (const auto& [name, value] : params) fields[name] = value;
    return fields;
}
}  // namespace

// ---- the programme guide, the Orbisk list and the video platform ----

namespace {

std::string dayText(platform::Date date, const char* pattern) { return platform::DateFormatter(pattern).stringFromDate(date); }

// A playbill from four days ago to tomorrow, one programme an hour from 08:00.
std::string playbillXml() {
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?><PlaybillList>)";
    // The time is read once, so the six days are counted from one instant even if midnight passes
    // during the loop.
    auto now = platform::Date::now();
    for (int offset = -4; offset <= 1; ++offset) {
        auto day = now + offset * 86400.0;
        xml += "<Playbill><PlayDay>" + dayText(day, "yyyyMMdd") + "</PlayDay><PlayLists>";
        for (int hour = 8; hour < 11; ++hour) {
            // Start and end are padded separately because they can differ in digits: hour 9 gives
            // "09:00" to "10:00".
            std::string start = dayText(day, "yyyy-MM-dd") + " " + (hour < 10 ? "0" : "") + std::to_string(hour) + ":00";
            std::string end = dayText(day, "yyyy-MM-dd") + " " + (hour + 1 < 10 ? "0" : "") + std::to_string(hour + 1) + ":00";
            xml += "<Play><PlayName>节目" + std::to_string(hour) + "</PlayName><StartTime>" + start + "</StartTime><EndTime>" +
                   end + "</EndTime><ranking>1</ranking><sequence>" + std::to_string(hour) + "</sequence></Play>";
        }
        xml += "</PlayLists></Playbill>";
    }
    return xml + "</PlaybillList>";
}

// The value of one field of a UsernameToken header, or "".
std::string tokenField(const std::string& header, const std::string& name) {
    auto at = header.find(name + "=\"");
    if (at == std::string::npos) return "";
    // Skips the name, the equals sign and the opening quote. For Nonce="ab" that is 5 + 2 = 7
    // characters, and the text up to the closing quote is "ab"; without a closing quote the result
    // is "".
    at += name.size() + 2;
    auto end = header.find('"', at);
    return end == std::string::npos ? "" : header.substr(at, end - at);
}

}  // namespace

// ---- the catalogue and the image server ----

namespace {

// The name can contain a category taken from the query, so it is joined by safeJoin(). A name that
// it turns down is treated like a fixture that does not exist.
std::optional<std::string> xmlFixture(const std::string& name) {
    auto file = platform::Files::safeJoin(fixturesDir(), name);
    return file ? sandbox::readFixture(*file) : std::nullopt;
}

// The first `count` "<menu>" entries of a list; the fixtures hold one entry a
// "<menu>" element, none nested.
std::string firstEntries(const std::string& xml, long count) {
    const std::string close = "</menu>";
    auto open = xml.find("<menu>");
    // A list without entries, or an empty text, goes back unchanged.
    if (open == std::string::npos) return xml;
    // Marks the place behind the last entry taken. When the list has fewer entries than asked for,
    // the loop stops early and all of them are kept.
    std::size_t end = open;
    for (long n = 0; n < count; ++n) {
        auto at = xml.find(close, end);
        if (at == std::string::npos) break;
        end = at + close.size();
    }
    // Everything from the closing "</menus>" on is put back behind the entries taken. With three
    // entries and a count of 2, the third is dropped and the document still closes its elements.
    auto rest = xml.find("</menus>", end);
    return xml.substr(0, end) + (rest == std::string::npos ? "" : xml.substr(rest));
}

// At most five digits are accepted, so atol() cannot overflow. "0" and "000" fail, while "007"
// passes as 7.
bool isPositiveNumber(const std::string& text) {
    return !text.empty() && text.size() < 6 && text.find_first_not_of("0123456789") == std::string::npos &&
           std::atol(text.c_str()) > 0;
}

}  // namespace

// Looks up raw replies but not those of setReply(), so a test changes an XML answer through
// setRawReplies().
void IptvStandIn::answerXml(const httplib::Request& request, httplib::Response& response, const std::string& path,
                            std::string xml) {
    {
        // The record is made first, so a request that gets a raw reply shows up in decoded() too.
        // The scope ends before nextRawReply(), which locks the mutex itself.
        std::lock_guard lock(mutex_);
        decoded_.push_back(IptvRequest{path, fieldsOf(request.params)});
    }
    if (auto raw = nextRawReply(path)) return applyReply(*raw, request, response);
    response.status = 200;
    response.set_content(withBase(std::move(xml)), "text/xml; charset=utf-8");
}

IptvStandIn::IptvStandIn() : IptvStandIn(Options{}) {}

// The handlers capture this, so the object has to stay in place and outlive the last request being
// served.
IptvStandIn::IptvStandIn(Options options) : StandInServer(std::move(options)) {
    // The menu and film lists keep the id as it is now, copied into their handlers. The detail
    // check in routes() reads the setting anew for each request.
    const std::string templateId = platform::Settings::shared().string("telvix.catalogue_template_id");
    guardedRoute("GET", kMenuListPath, [this, templateId](const httplib::Request& request, httplib::Response& response) {
        if (request.get_param_value("parentCatgId") != "0" || request.get_param_value("pageNumber") != "0" ||
            request.get_param_value("pageSize") != "100" || request.get_param_value("templateId") != templateId)
            return refuse(response, "parentCatgId=0, pageNumber=0, pageSize=100 and the template id are needed");
        answerXml(request, response, kMenuListPath, xmlFixture("menuList.xml").value_or(""));
    });
    // A category's first page; "movieList-<catgId>.xml" when there is one, else
    // "movieList.xml"; no category holds no film.
    guardedRoute("GET", kMovieListPath, [this, templateId](const httplib::Request& request, httplib::Response& response) {
        std::string size = request.get_param_value("pageSize");
        if (!request.has_param("catgId") || request.get_param_value("pageNumber") != "1" || !isPositiveNumber(size) ||
            request.get_param_value("templateId") != templateId)
            return refuse(response, "catgId, pageNumber=1, a page size and the template id are needed");
        std::string category = request.get_param_value("catgId");
        std::optional<std::string> xml = xmlFixture("movieList-" + category + ".xml");
        if (!xml) xml = xmlFixture("movieList.xml");
        // The parameter has to be present but may be empty. In that case this empty list replaces
        // whatever the fixtures gave above, so the line has to come after both lookups.
        if (category.empty()) xml = "<result><menuCollection><menus></menus></menuCollection></result>";
        answerXml(request, response, kMovieListPath, firstEntries(xml.value_or(""), std::atol(size.c_str())));
    });
    guardedRoute("GET", kRecommendListPath, [this](const httplib::Request& request, httplib::Response& response) {
        answerXml(request, response, kRecommendListPath, xmlFixture("recommendlist.xml").value_or(""));
    });
    for (const auto& r : routes()) {
        // The pointer refers to a row of the static table and stays valid after the loop, which
        // lets the handler keep it.
        const Route* found = &r;
        guardedRoute(r.method, r.path, [this, found](const httplib::Request& request, httplib::Response& response) {
            handle(*found, request, response);
        });
    }
    guardedRoute("GET", std::string(kImagesPrefix) + "*",
          [this](const httplib::Request& request, httplib::Response& response) { serveImage(request, response); });
    // The guide server ("/epg/"), the look-back server ("/lookback/"), the Orbisk list ("/orbisk/").
    for (const char* base : {"/epg/", "/lookback/"})
        guardedRoute("GET", std::string(base) + "kwandel-lvoms-epg/epg/getAllDayPrograms.shtml",
              [this, base](const httplib::Request& request, httplib::Response& response) {
                  // The same request goes to two servers that expect different template ids: 99999
                  // under "/epg/" and 0282 under "/lookback/".
                  std::string expected = std::string(base) == "/epg/" ? "99999" : "0282";
                  if (request.get_param_value("templateId") != expected || request.get_param_value("uuid").empty() ||
                      request.get_param_value("sortorder") != "desc")
                      return refuse(response, "templateId " + expected + ", uuid and sortorder=desc are needed");
                  // Both servers answer from days.json, but each records under its own path, so a
                  // test can count the requests and set the replies separately.
                  answer(request, response, std::string(base) == "/epg/" ? kDaysPath : kBoxDaysPath, "days.json",
                         fieldsOf(request.params));
              });
    guardedRoute("GET", kChannelsPath, [this](const httplib::Request& request, httplib::Response& response) {
        if (request.get_param_value("templateId") != "99999" || request.get_param_value("sortorder") != "desc")
            return refuse(response, "templateId 99999 and sortorder=desc are needed");
        answer(request, response, kChannelsPath, "channels.json", fieldsOf(request.params));
    });
    guardedRoute("GET", kServerTimePath, [this](const httplib::Request& request, httplib::Response& response) {
        if (!request.params.empty()) return refuse(response, "the server time takes no query");
        Value now{{"serverTime", static_cast<long long>(platform::Date::now().timeIntervalSince1970())}};
        // The time is passed as the computed value and there is no fixture to fall back on. A
        // reply set for this path still goes before it.
        answer(request, response, kServerTimePath, "", fieldsOf(request.params), now);
    });
    guardedRoute("GET", kProgramPath, [this](const httplib::Request& request, httplib::Response& response) {
        std::string action = request.get_param_value("action");
        if (request.get_param_value("uuid").empty() || (action != "cur" && action != "next") ||
            (action == "next" && request.get_param_value("curprogramId").empty()))
            return refuse(response, "uuid and action=cur, or action=next with curprogramId, are needed");
        // The action picks the fixture, but both actions share one path for records and set
        // replies, so a reply set for kProgramPath answers "cur" and "next" alike.
        answer(request, response, kProgramPath, action == "cur" ? "current.json" : "next.json", fieldsOf(request.params));
    });
    guardedRoute("GET", kOrbiskListPath, [this](const httplib::Request& request, httplib::Response& response) {
        if (request.has_param("date") &&
            !platform::DateFormatter("yyyy-MM-dd").dateFromString(request.get_param_value("date")))
            return refuse(response, "date must be yyyy-MM-dd");
        answer(request, response, kOrbiskListPath, "orbiskList.json", fieldsOf(request.params));
    });
    // Channel logos by their file name, wherever the list's address puts them.
    for (const char* prefix : {"/logo/", "/logoDiz/"})
        guardedRoute("GET", std::string(prefix) + "*", [this](const httplib::Request& request, httplib::Response& response) {
            serveFile("logos", request.path.substr(request.path.rfind('/') + 1), "image/png", response);
        });
    guardedRoute("GET", "/orbisk/*", [this](const httplib::Request& request, httplib::Response& response) {
        // An Orbisk channel's picture: "<imageUrl>/_IPHONE.png" under the list's base.
        const std::string pictures = "/orbisk/images/", picture = "/_IPHONE.png";
        // The size test demands a name between the two parts. "/orbisk/images/_IPHONE.png" begins
        // and ends as wanted with 26 characters, one fewer than 15 + 12 because the middle slash
        // would serve both; without the test the length for substr() below would wrap around.
        if (request.path.rfind(pictures, 0) == 0 && request.path.size() > pictures.size() + picture.size() &&
            request.path.compare(request.path.size() - picture.size(), picture.size(), picture) == 0)
            return serveFile("logos",
                             request.path.substr(pictures.size(), request.path.size() - pictures.size() - picture.size()),
                             "image/png", response);
        const std::string suffix = "/playbill.xml";
        // The sizes are compared first so that the subtraction in the next test cannot wrap
        // around.
        if (request.path.size() <= suffix.size() ||
            request.path.compare(request.path.size() - suffix.size(), suffix.size(), suffix) != 0) {
            response.status = 404;
            return;
        }
        {
            std::lock_guard lock(mutex_);
            // The record keeps the path actually asked for, which names the channel. Raw replies
            // are looked up under kPlaybillPath, so all channels draw on one list.
            decoded_.push_back(IptvRequest{request.path, Value::object()});
        }
        if (auto raw = nextRawReply(kPlaybillPath)) return applyReply(*raw, request, response);
        response.status = 200;
        response.set_content(playbillXml(), "text/xml; charset=utf-8");
    });
    // The video platform ("/video/"): each request signed with a fresh UsernameToken.
    for (const char* path : {kPushUserInfoPath, kPlayBackPath})
        guardedRoute("POST", path, [this, path](const httplib::Request& request, httplib::Response& response) {
            // The headers are checked before the body, and passing that check uses up the nonce. A
            // request refused below for its body needs a new nonce for the next attempt.
            if (auto why = checkVideoPlatformHeaders(request)) return refuse(response, *why, 401);
            // With exceptions switched off, a malformed body gives a discarded value, which the
            // next test turns into a refusal.
            Value body = Value::parse(request.body, nullptr, false);
            if (body.is_discarded() || !body.is_object()) return refuse(response, "the body is not a JSON object");
            if (auto why = checkPlayBody(path, body)) return refuse(response, *why);
            answer(request, response, path, std::string(path) == kPushUserInfoPath ? "pushUserInfo.json" : "playback.json",
                   body);
        });
    guardedRoute("GET", kPlayUrlPath, [this](const httplib::Request& request, httplib::Response& response) {
        if (auto why = checkVideoPlatformHeaders(request)) return refuse(response, *why, 401);
        {
            std::lock_guard lock(mutex_);
            decoded_.push_back(IptvRequest{kPlayUrlPath, fieldsOf(request.params)});
        }
        // This path does not go through answer(), so neither set nor raw replies apply to it, and
        // it has to make its own record above.
        response.status = 302;
        response.set_header("Location", baseUrl() + kLiveStreamPath);
    });
    guardedRoute("POST", kExchangePath, [this](const httplib::Request& request, httplib::Response& response) {
        if (request.get_header_value("Content-Type") != "application/soap+xml; charset=utf-8")
            return refuse(response, "the Content-Type must be application/soap+xml; charset=utf-8");
        if (request.get_header_value("Content-Length") != std::to_string(request.body.size()))
            return refuse(response, "Content-Length is not the body's length");
        // A cipher block of 16 bytes is written as 32 hexadecimal digits. An empty body passes
        // this test and is refused by openWatchUpload().
        if (request.body.size() % 32 != 0) return refuse(response, "the body is not whole cipher blocks");
        std::string why, plain;
        auto fields = openWatchUpload(request.body, &why, &plain);
        if (!fields) return refuse(response, why);
        // Parsing drops the layout, so the decrypted text itself is needed to see whether the
        // record was written over several lines.
        if (plain.find('\n') == std::string::npos) return refuse(response, "the claim is not the pretty-printed record");
        const std::string uid = text(*fields, "uid"), token = text(*fields, "token"), level = text(*fields, "level");
        // Together with the tests of level and token below, which refuse empty texts, a size of 4
        // leaves no room for a further member.
        if (fields->size() != 4 || uid.empty() || text(*fields, "deviceType") != "IOS")
            return refuse(response, "the claim holds uid, level, token and deviceType \"IOS\"");
        // A minus sign is let through here; decideClaim() answers a level below 1 as a claim that
        // cannot be met, not as a malformed request.
        if (level.empty() || level.find_first_not_of("-0123456789") != std::string::npos)
            return refuse(response, "level is no whole number");
        // For uid "42" and token "42_1234567890123", the first 3 characters are skipped and 13
        // digits remain. The size test keeps substr() within the token; whether the skipped part
        // really is the uid and "_" is checked next.
        const std::string stamp = token.size() > uid.size() + 1 ? token.substr(uid.size() + 1) : "";
        if (token.rfind(uid + "_", 0) != 0 || stamp.size() < 13 || stamp.find_first_not_of("0123456789") != std::string::npos)
            return refuse(response, "token is not uid_milliseconds");
        // decideClaim() is worked out before answer() looks for set replies, so a granted claim
        // changes the account even when a test's reply is sent in its place.
        answer(request, response, kExchangePath, "", *fields, decideClaim(*fields));
    });
    // The two watch uploads of the box API.
    for (const char* path : {kUploadWatchDataPath, kUploadWatchRecordPath})
        guardedRoute("POST", path, [this, path](const httplib::Request& request, httplib::Response& response) {
            if (request.get_header_value("Content-Type") != "application/soap+xml; charset=utf-8")
                return refuse(response, "the Content-Type must be application/soap+xml; charset=utf-8");
            if (request.get_header_value("Content-Length") != std::to_string(request.body.size()))
                return refuse(response, "Content-Length is not the body's length");
            std::string why;
            auto record = openWatchUpload(request.body, &why);
            if (!record) return refuse(response, why);
            if (!record->contains("data") || !(*record)["data"].is_array()) return refuse(response, "the record has no data");
            // One bad period refuses the whole upload, and nothing of it is recorded. An upload
            // with an empty list of periods is accepted.
            for (const auto& period : (*record)["data"])
                if (auto why = checkWatchPeriod(path, period)) return refuse(response, *why);
            answer(request, response, path, "", *record, Value{{"code", 0}, {"msg", "success"}});
        });
    // The module's web pages (the music and partner areas) and what they share.
    for (const char* pages : {"/music/*", "/partner/*", "/static/*"})
        route("GET", pages, [](const httplib::Request& request, httplib::Response& response) {
            // These pages are registered with route(), not guardedRoute(), so the rules on authkey
            // and GET bodies do not apply to them.
            serveWebPage("iptv", request, response);
        });
    guardedRoute("GET", "/media/*", [this](const httplib::Request& request, httplib::Response& response) {
        // The players' fetches name the mobile client; the push step that leads
        // here, signed as every request to the video platform, needs no such name.
        if (request.get_header_value("User-Agent") != "###MOBILE" && !request.has_header("X-WSSE")) {
            response.status = 403;
            return;
        }
        serveMedia(request, response);
    });
}

// Wraps a handler in the rules that the platform's requests have in common. A request that breaks
// one is answered here without calling the handler, so it leaves no entry in decoded().
void IptvStandIn::guardedRoute(const std::string& method, const std::string& path, Handler handler) {
    route(method, path, [handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
        if (request.has_header("authkey")) return refuse(response, "no request of the platform carries an authkey header");
        // The server reads no body of a GET: its announced length or chunks tell one was sent,
        // and the connection ends, since the unread bytes would run into the next request.
        if (request.method == "GET" && (!request.body.empty() || std::atol(request.get_header_value("Content-Length").c_str()) > 0 ||
                                        request.has_header("Transfer-Encoding"))) {
            response.set_header("Connection", "close");
            return refuse(response, "a GET carries no body");
        }
        // handle() does not look at the body of a Body::None route, so the test for the boot
        // request has to stand here.
        if (request.path == kBootPath && !request.body.empty()) return refuse(response, "the boot request carries no body");
        handler(request, response);
    });
}

namespace {

// "{day:N}" becomes the seconds since 1970 of local midnight N days from
// today, "{day:N+HH:MM}" that time of the day: a guide that is always about
// today, whenever the sandbox runs.
std::string withDayStamps(std::string text) {
    const std::string marker = "{day:";
    // The search resumes at the place just replaced. That cannot loop for ever, since the inserted
    // stamp is a plain number and holds no marker.
    for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) {
        auto end = text.find('}', at);
        // A marker without its closing brace ends the replacing, and the rest of the text stays as
        // it is.
        if (end == std::string::npos) break;
        std::string spec = text.substr(at + marker.size(), end - at - marker.size());
        // The search starts at the second character so that a sign in front of N is not taken for
        // the separator: "+1+08:30" is split at index 2 into the offset 1 and the time "08:30".
        auto plus = spec.find('+', 1);
        long offset = std::atol(spec.substr(0, plus).c_str());
        platform::DateFormatter day("yyyy-MM-dd"), minute("yyyy-MM-dd HH:mm");
        // Writing the day as text and reading it back drops the present time of day, which is how
        // the result comes to be midnight or the time given.
        std::string date = day.stringFromDate(platform::Date::now() + offset * 86400.0);
        auto when = plus == std::string::npos ? day.dateFromString(date)
                                              : minute.dateFromString(date + " " + spec.substr(plus + 1));
        // A time that does not parse gives "0", so the text around the marker remains usable as
        // JSON or XML.
        std::string stamp = when ? std::to_string(static_cast<long long>(when->timeIntervalSince1970())) : "0";
        text.replace(at, end + 1 - at, stamp);
    }
    return text;
}

}  // namespace

std::string IptvStandIn::withBase(std::string text) const {
    // "{base}" is this stand-in's own origin and "{authority}" its host and
    // port alone (the service addresses of the anonymous login carry no
    // scheme), whatever port it runs on.
    const std::string authority = host() + ":" + std::to_string(port());
    // After each replacement the search goes on behind the inserted value, so the value itself is
    // not searched for the marker again.
    for (const auto& [marker, value] : {std::pair<std::string, std::string>{"{base}", baseUrl()}, {"{authority}", authority}})
        for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size()))
            text.replace(at, marker.size(), value);
    return withDayStamps(std::move(text));
}

// Returns the fixture as a whole, before a case is chosen from it. A path outside the routes()
// table, or a fixture that cannot be read or parsed, gives {"code": 0}.
Value IptvStandIn::fixtureReply(const std::string& path) const {
    for (const auto& r : routes()) {
        if (r.path != path) continue;
        if (auto body = sandbox::readFixture(fixturesDir() / r.fixture)) {
            Value parsed = Value::parse(withBase(*body), nullptr, false);
            if (!parsed.is_discarded()) return parsed;
        }
    }
    return Value{{"code", 0}};
}

// Replaces the reply set earlier for the path. The value is turned into text so that markers are
// found at any depth, and they are resolved now: a "{day:N}" keeps the day on which the reply was
// set.
void IptvStandIn::setReply(const std::string& path, const Value& reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = Value::parse(withBase(reply.dump()));
}

// A new list starts at its first reply, however many of the old one were used. An empty list
// counts as having none.
void IptvStandIn::setRawReplies(const std::string& path, std::vector<Reply> replies) {
    std::lock_guard lock(mutex_);
    rawReplies_[path] = {std::move(replies), 0};
}

// This goes back to computed and fixture replies. Claim accounts, counted coupons, used nonces and
// the channel and film chosen last are left as they are.
void IptvStandIn::clearReplies() {
    std::lock_guard lock(mutex_);
    replies_.clear();
    rawReplies_.clear();
}

// Returns a copy made under the lock, so a test can go through it while handlers add more.
std::vector<IptvRequest> IptvStandIn::decoded() const {
    std::lock_guard lock(mutex_);
    return decoded_;
}

// The two lists are cleared one after the other and not under one lock, so a request being served
// meanwhile may end up in just one of them.
void IptvStandIn::clearRecords() {
    clearRequests();
    std::lock_guard lock(mutex_);
    decoded_.clear();
}

std::vector<IptvRequest> IptvStandIn::decoded(const std::string& path) const {
    std::vector<IptvRequest> found;
    // decoded() returns a temporary copy, so moving entries out of it leaves the stored records
    // whole.
    for (auto& r : decoded())
        if (r.path == path) found.push_back(std::move(r));
    return found;
}

// The status appears twice, as the HTTP status and as "code" in the JSON body.
void IptvStandIn::refuse(httplib::Response& response, const std::string& why, int status) {
    response.status = status;
    response.set_content(Value{{"code", status}, {"msg", why}}.dump(), "application/json;charset=UTF-8");
}

std::optional<Reply> IptvStandIn::nextRawReply(const std::string& path) {
    std::lock_guard lock(mutex_);
    auto it = rawReplies_.find(path);
    // The test for an empty list also protects the index below, where size() - 1 would wrap
    // around.
    if (it == rawReplies_.end() || it->second.first.empty()) return std::nullopt;
    auto& [list, next] = it->second;
    // With two replies set, successive requests get the first, the second, and then the second
    // again until the list is replaced or cleared.
    Reply reply = list[std::min(next, list.size() - 1)];
    ++next;
    return reply;
}

void IptvStandIn::answer(const httplib::Request& request, httplib::Response& response, const std::string& path,
                         const std::string& fixture, Value fields, Value computed) {
    Value reply;
    {
        // The set reply is copied while the lock is held, since a test may change or clear it
        // during the request. The lock is released before nextRawReply() and noteChosen(), which
        // take it themselves.
        std::lock_guard lock(mutex_);
        decoded_.push_back(IptvRequest{path, fields});
        if (auto r = replies_.find(path); r != replies_.end()) reply = r->second;
    }
    // A raw reply goes before everything else and returns at once. It thus skips noteChosen() and
    // does not change which title later playlists carry.
    if (auto raw = nextRawReply(path)) return applyReply(*raw, request, response);
    // A null computed value means that the handler worked nothing out, and the fixture is tried
    // next.
    if (reply.is_null()) reply = std::move(computed);
    if (reply.is_null() && !fixture.empty()) {
        if (auto body = sandbox::readFixture(fixturesDir() / fixture))
            reply = chosenCase(Value::parse(withBase(*body), nullptr, false), fields);
    }
    // A fixture that is missing or is not JSON ends here as a plain {"code": 0}.
    if (reply.is_null() || reply.is_discarded()) reply = Value{{"code", 0}};
    // This has to wait until the reply is settled, because a film's name is taken from the detail
    // that is sent.
    noteChosen(path, request, reply);
    response.status = 200;
    response.set_content(reply.dump(), "application/json;charset=UTF-8");
}

// Decodes the fields as the route says, checks them, works out the reply for the paths that depend
// on the user or title, and leaves the rest to answer().
void IptvStandIn::handle(const Route& route, const httplib::Request& request, httplib::Response& response) {
    std::string type = request.get_header_value("Content-Type");
    Value fields = Value::object();
    switch (route.body) {
    case Route::Body::Json:
        // Only the beginning is compared, so a charset after the media type is accepted.
        if (type.rfind("application/json", 0) != 0) return refuse(response, "the body must be JSON");
        fields = Value::parse(request.body, nullptr, false);
        if (fields.is_discarded() || !fields.is_object()) return refuse(response, "the body is not a JSON object");
        break;
    case Route::Body::Form: {
        if (type.rfind("application/x-www-form-urlencoded", 0) != 0) return refuse(response, "the body must be a form");
        httplib::Params params;
        httplib::detail::parse_query_text(request.body, params);
        fields = fieldsOf(params);
        break;
    }
    case Route::Body::Query:
        // The detail's STBext is a JSON text: in the query only percent-escaped.
        if (route.path == kMovieDetailPath && request.target.find_first_of("{}\" ") != std::string::npos)
            return refuse(response, "the detail query is not escaped");
        // The user service takes each of its parameters once: a second one is a
        // parameter beyond its own, which the parsed fields would hide (the
        // HTTP library keeps one of two same pairs), so the query is read as sent.
        if (route.path == kAnonymousLoginPath || route.path == kUserLoginPath || route.path == kRegisterUserPath) {
            const auto query = request.target.find('?');
            std::set<std::string> seen;
            // Walks through the pairs of the raw query. For "?a=1&b=2&a=1" the names a and b are
            // new, and the second a is refused although its value is the same. Without a "?" the
            // start is already the end and the loop does not run.
            for (std::size_t at = query == std::string::npos ? request.target.size() : query + 1; at < request.target.size();) {
                // For the last pair find() gives npos, which min() turns into the end of the
                // target.
                const auto end = std::min(request.target.find('&', at), request.target.size());
                const std::string pair = request.target.substr(at, end - at);
                // Names are decoded before they are compared, so "user%6Eame" and "username" count
                // as the same parameter.
                const std::string name = httplib::detail::decode_url(pair.substr(0, pair.find('=')), true);
                if (!name.empty() && !seen.insert(name).second) return refuse(response, "the parameter " + name + " is given twice");
                at = end + 1;
            }
        }
        fields = fieldsOf(request.params);
        break;
    case Route::Body::None: break;
    }
    // The check comes before the computed replies, which read username, uid and programSeriesId
    // without testing them again.
    if (auto why = route.check(fields)) return refuse(response, *why);
    Value computed;
    if (route.path == kMovieDetailPath) {
        // Each title has its own detail; one the platform does not know has none.
        const Value details = fixtureReply(kMovieDetailPath).value("byProgramSeriesId", Value::object());
        auto detail = details.find(text(fields, "programSeriesId"));
        // An unknown title gets an explicit error, since a null value would make answer() fall
        // back on the fixture, which holds the details of many titles.
        computed = detail != details.end() ? *detail : Value{{"code", 1}, {"msg", "no such programme series"}};
    } else if (route.path == kCoinHistoryPath) {
        computed = coinHistory(fields);
    } else if (route.path == kUserLoginPath || route.path == kRegisterUserPath) {
        computed = platformUser(route.path, fields);
    } else if (route.path == kCoinInfoPath) {
        // A user the fixture holds nothing for is answered under their own uid.
        computed = chosenCase(fixtureReply(route.path), fields);
        // The fixture's uid has to be a text or absent: value() with a text as its default throws
        // for a member of another type.
        if (computed.contains("info") && computed["info"].is_object() && computed["info"].value("uid", "").empty())
            computed["info"]["uid"] = text(fields, "uid");
    }
    answer(request, response, route.path, route.fixture, std::move(fields), std::move(computed));
}

void IptvStandIn::serveImage(const httplib::Request& request, httplib::Response& response) {
    // A title's own poster: a tile with its name.
    if (auto item = ItemTile::nameInPath(request.path)) {
        response.status = 200;
        response.set_content(ItemTile::png(*item), "image/png");
        return;
    }
    serveFile("images", request.path.substr(std::string(kImagesPrefix).size()), "image/jpeg", response);
}

// The content type comes from the caller and not from the file's name. A name turned down by
// safeJoin() and a file that cannot be read both give 404.
void IptvStandIn::serveFile(const char* folder, const std::string& name, const char* type, httplib::Response& response) {
    auto file = platform::Files::safeJoin(fixturesDir() / folder, name);
    auto bytes = file ? platform::Files::read(*file) : std::nullopt;
    if (!bytes) {
        response.status = 404;
        return;
    }
    response.status = 200;
    response.set_content(std::string(bytes->begin(), bytes->end()), type);
}


// Takes off the layers of an upload in turn: hexadecimal text, AES in CBC mode, JSON object. Both
// pointers may be null; why receives the reason of a refusal, and plainText is filled once
// decryption succeeds, even if the text then turns out not to be an object.
std::optional<Value> IptvStandIn::openWatchUpload(const std::string& body, std::string* why, std::string* plainText) {
    auto refuse = [why](const char* reason) -> std::optional<Value> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (body.empty() || body.find_first_not_of("0123456789ABCDEF") != std::string::npos)
        return refuse("the body is not upper-case hexadecimal text");
    auto cipher = platform::Hex::decode(body);
    if (!cipher) return refuse("the body is not hexadecimal");
    // Key and initialisation vector are brought to exactly 16 bytes, which makes this AES with a
    // 128-bit key. A setting of 5 characters gets 11 zero bytes appended, and a longer one is cut.
    auto block = [](std::string text) {
        text.resize(16, '\0');
        return platform::toBytes(text);
    };
    auto& settings = platform::Settings::shared();
    platform::CipherOptions options;
    options.algorithm = platform::CipherAlgorithm::AES;
    options.mode = platform::CipherMode::CBC;
    options.iv = block(settings.string("telvix.aes_iv"));
    auto plain = platform::Cipher::decrypt(options, block(settings.string("telvix.aes_key")), *cipher);
    if (!plain) return refuse("the body does not decrypt with the shared key");
    if (plainText) *plainText = platform::toString(*plain);
    Value record = Value::parse(platform::toString(*plain), nullptr, false);
    if (record.is_discarded() || !record.is_object()) return refuse("the decrypted body is not a JSON object");
    return record;
}

Value IptvStandIn::decideClaim(const Value& fields) {
    Value levels = fixtureReply(kLevelInfoPath).value("levels", Value::array());
    // The lock is held to the end, because account refers into the shared map and testing and
    // deducting must be one step. Otherwise two claims at once could both spend the same watch
    // time.
    std::lock_guard lock(mutex_);
    // Each platform user's account, from the fixture on their first claim.
    Value& account = claimAccounts_[text(fields, "uid")];
    // operator[] creates a null entry for a new uid, so null marks the first claim. Later claims
    // go on from the changed account and do not read the fixture again.
    if (account.is_null()) {
        auto body = sandbox::readFixture(fixturesDir() / "claimAccount.json");
        account = chosenCase(Value::parse(body.value_or("{}"), nullptr, false), fields);
        // An empty account has no uid, so the comparison below refuses every claim on it.
        if (!account.is_object()) account = Value::object();
    }
    long level = std::atol(text(fields, "level").c_str());
    double coins = account.value("exchangeCoin", 0.0), time = account.value("unExchangeTime", 0.0);
    // Levels count from 1 and the list from 0. With three levels, 1 to 3 are valid and 0 and 4 are
    // refused; the size is cast to long so that a negative level is not compared as a huge
    // unsigned number.
    if (text(fields, "uid") != account.value("uid", "") || level < 1 || level > long(levels.size()))
        return Value{{"code", 1}, {"message", "没有可领取的流量券"}};
    const Value& entry = levels[std::size_t(level - 1)];
    // The fixture may hold a number as such or as a text; anything else counts as 0.
    auto number = [&entry](const char* key) {
        const Value& v = entry.value(key, Value());
        return v.is_string() ? std::atof(v.get<std::string>().c_str()) : v.is_number() ? v.get<double>() : 0.0;
    };
    double need = number("watchTime"), size = number("coin");
    // An account holds at most 500 coins. With 450 there, a coupon of 50 is granted and one of 60
    // refused; watch time that exactly meets the need is enough.
    if (need > time || size > 500 - coins) return Value{{"code", 1}, {"message", "没有可领取的流量券"}};
    // The account changes only from here on, after the last refusal, so a claim that is turned
    // down costs nothing.
    account["exchangeCoin"] = coins + size;
    account["unExchangeTime"] = time - need;
    // coinHistory() adds these counts to the rows of its fixture, which is how a granted claim
    // shows up in the history.
    ++claimedCoupons_[text(fields, "uid")][level];
    // Amounts are sent as decimal texts, and the cast to long drops any fraction.
    Value info = {{"exchangeCoin", std::to_string(long(coins + size))},
                  {"exchangeLevel", "9"},
                  {"monthCoin", std::to_string(long(coins + size))},
                  {"totalTime", account.value("totalTime", "0")},
                  {"unExchangeTime", std::to_string(long(time - need))}};
    return Value{{"code", 0}, {"message", "领取成功"}, {"info", info}};
}

Value IptvStandIn::platformUser(const std::string& path, const Value& fields) const {
    const Value users = fixtureReply(path);
    Value reply = chosenCase(users, fields);
    const std::string number = text(fields, "username");
    // A number with a case of its own gets that case unchanged, including its uid.
    if (users.value("cases", Value::object()).contains(number) || !reply.is_object()) return reply;
    // Every other number is a user of its own: never another's coupons and watch time.
    const bool digits = !number.empty() && number.size() <= 15 && number.find_first_not_of("0123456789") == std::string::npos;
    // Both ways give a value below 10^15: at most 15 digits, or a hash reduced to that range.
    // Username "123" becomes uid 2000000000000123. The hash of another text is dependable within
    // one run of the program only, so its uid should not be written into a test.
    const unsigned long long own = digits ? std::stoull(number) : std::hash<std::string>()(number) % 1000000000000000ULL;
    reply["uid"] = 2000000000000000ULL + own;
    return reply;
}

Value IptvStandIn::coinHistory(const Value& fields) {
    auto body = sandbox::readFixture(fixturesDir() / "coinHistory.json");
    Value history = chosenCase(Value::parse(body.value_or("{}"), nullptr, false), fields);
    // Null tells answer() that nothing was computed.
    if (!history.is_object()) return Value();
    // The counts are copied out under the lock, so the merging below can run without it.
    std::map<long, long> claimed;
    {
        std::lock_guard lock(mutex_);
        if (auto it = claimedCoupons_.find(text(fields, "uid")); it != claimedCoupons_.end()) claimed = it->second;
    }
    auto count = [](const Value& v) {
        return v.is_string() ? std::atol(v.get<std::string>().c_str()) : v.is_number() ? v.get<long>() : 0L;
    };
    for (const char* list : {"datas", "monthDatas"}) {
        // operator[] adds a list that is missing, and the next line makes it an array, so claims
        // can be shown even without rows in the fixture.
        Value& rows = history[list];
        if (!rows.is_array()) rows = Value::array();
        for (auto [level, n] : claimed) {
            // A level's last row is the one a client keeps; a claim adds to it.
            Value* row = nullptr;
            // The loop goes on after a match so that the last row of the level wins. The row is
            // looked up again for each level, since push_back() may move the rows in memory.
            for (auto& r : rows)
                if (r.is_object() && count(r.value("level", Value())) == level) row = &r;
            // With a row count of "2" and 3 claims the row shows "5"; without a row a new one
            // shows "3". The history is read afresh for each request, so adding the full number of
            // claims does not count them twice.
            if (row) (*row)["count"] = std::to_string(count(row->value("count", Value())) + n);
            else rows.push_back(Value{{"level", std::to_string(level)}, {"count", std::to_string(n)}});
        }
    }
    return history;
}

// Returns the reason for a refusal, or nothing when the signature holds. The tests go from the
// plain header to the digest, and the nonce is stored last.
std::optional<std::string> IptvStandIn::checkVideoPlatformHeaders(const httplib::Request& request) {
    if (request.get_header_value("Authorization") != R"(WSSE realm="SDP",profile="UsernameToken",type="Appkey")")
        return "the Authorization header is wrong";
    std::string wsse = request.get_header_value("X-WSSE");
    auto& settings = platform::Settings::shared();
    if (tokenField(wsse, "Username") != settings.string("telvix.orbisk_app_key")) return "the app key is unknown";
    std::string nonce = tokenField(wsse, "Nonce"), created = tokenField(wsse, "Created");
    if (nonce.size() != 32 || nonce.find_first_not_of("0123456789abcdef") != std::string::npos) return "the nonce is malformed";
    // The trailing Z is matched as a literal character and sets no zone, so UTC has to be given to
    // the formatter.
    auto when = platform::DateFormatter("yyyy-MM-dd'T'HH:mm:ss'Z'", platform::TimeZone::utc()).dateFromString(created);
    // The absolute difference allows for a client clock that is up to 300 seconds behind or ahead.
    if (!when || std::abs(platform::Date::now() - *when) > 300) return "Created is more than 5 minutes off";
    // The digest covers nonce, creation time and secret joined in this order without separators.
    // The first two are used exactly as received, so the client has to sign the same text that it
    // sends.
    auto digest = platform::Digest::sha256(platform::bytesOf(nonce + created + settings.string("telvix.orbisk_app_secret")));
    if (tokenField(wsse, "PasswordDigest") != platform::Base64::encode(digest)) return "the password digest does not check";
    std::lock_guard lock(mutex_);
    // insert() tests and stores in one step under the lock, so of two requests with the same nonce
    // just one passes. As this comes last, a request refused above does not use up its nonce.
    if (!usedNonces_.insert(nonce).second) return "the nonce was used before";
    return std::nullopt;
}

}  // namespace sandbox
