// The notice cache: the recent notices of earlier replies, kept per player in
// "msgInfo.xml" in the writable folder and merged into every notices reply.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include <tinyxml2.h>

#include "PXGrowUp/GameData.h"
#include "engine/platform/FileUtils.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserNotices.h"

namespace {

constexpr std::size_t kNoticeLimit = 49;

struct NoticeField {
    const char* name;
    std::string NoticeInfo::*field;
};
const NoticeField kFields[7] = {
    {"id", &NoticeInfo::id},         {"title", &NoticeInfo::title},   {"createTime", &NoticeInfo::createTime},
    {"content", &NoticeInfo::content}, {"type", &NoticeInfo::type},   {"sender", &NoticeInfo::sender},
    {"receiver", &NoticeInfo::receiver},
};

// Local midnight of a "year-month-day" text; nothing when it does not start with one.
std::optional<double> midnightOf(const platform::Calendar& calendar, const std::string& text) {
    int year = 0, month = 0, day = 0;
    if (std::sscanf(text.c_str(), "%d-%02d-%02d", &year, &month, &day) != 3) return std::nullopt;
    platform::DateComponents parts;
    parts.year = year;
    parts.month = month;
    parts.day = day;
    parts.hour = 0;
    parts.minute = 0;
    parts.second = 0;
    auto date = calendar.dateFromComponents(parts);
    if (!date) return std::nullopt;
    return date->timeIntervalSince1970();
}

}  // namespace

std::string GameData::msgInfoPath() { return cocos2d::FileUtils::getInstance()->getWritablePath() + "msgInfo.xml"; }

std::optional<double> GameData::secondsFromToday(const std::string& day) {
    using platform::CalendarUnit;
    // One calendar for the three readings: making one costs more than reading a date.
    const auto calendar = platform::Calendar::current();
    auto now = calendar.componentsFromDate(
        platform::CalendarUnits(CalendarUnit::Year) | CalendarUnit::Month | CalendarUnit::Day, platform::Clock::now());
    char today[32];
    std::snprintf(today, sizeof today, "%d-%02d-%02d", static_cast<int>(now.year.value_or(1970)),
                  static_cast<int>(now.month.value_or(1)), static_cast<int>(now.day.value_or(1)));
    auto todayMidnight = midnightOf(calendar, today);
    auto dayMidnight = midnightOf(calendar, day);
    if (!todayMidnight || !dayMidnight) return std::nullopt;
    return *dayMidnight - *todayMidnight;
}

bool GameData::isRecentNotice(const std::string& createTime) {
    auto secs = secondsFromToday(createTime);
    // A notice without a readable date is dropped.
    if (!secs) return false;
    long days = static_cast<long>(-*secs / 86400);
    return days < 7;
}

void GameData::saveMsgInfo() {
    const std::string path = msgInfoPath();
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* root = nullptr;
    const tinyxml2::XMLError loaded = doc.LoadFile(path.c_str());
    if (loaded == tinyxml2::XML_SUCCESS) root = doc.RootElement();
    if (loaded != tinyxml2::XML_SUCCESS && loaded != tinyxml2::XML_ERROR_FILE_NOT_FOUND) {
        // Kept for inspection; the cache starts again from this reply.
        const auto aside = platform::Files::moveAside(path);
        platform::Log::system().warn("msgInfo.xml cannot be read ({}); moved aside to {}; the notice cache starts anew",
                                     tinyxml2::XMLDocument::ErrorIDToName(loaded),
                                     aside ? aside->string() : std::string("(could not move)"));
    }
    if (!root) {
        doc.Clear();
        root = doc.NewElement("xml");
        doc.InsertEndChild(root);
    } else if (auto* player = root->FirstChildElement("telephone")) {
        const tinyxml2::XMLAttribute* name = player->FirstAttribute();
        if (name && telephone == name->Value()) {
            for (auto* msg = player->FirstChildElement("msg"); msg; msg = msg->NextSiblingElement()) {
                NoticeInfo notice;
                for (const auto& f : kFields) {
                    auto* child = msg->FirstChildElement(f.name);
                    const char* value = child ? child->GetText() : nullptr;
                    notice.*f.field = value ? value : "";
                }
                if (isRecentNotice(notice.createTime)) noticeList.push_back(notice);
                if (noticeList.size() > kNoticeLimit) break;
            }
        }
    }
    // Printed straight from the list, as the document would print with the player's element in place of
    // the root's children: building and freeing an element per field cost more than reading the reply.
    // Printed to memory and put in place whole: a write cut short by a full disk or a kill leaves the old cache.
    tinyxml2::XMLPrinter out;
    if (doc.HasBOM()) out.PushHeader(true, false);
    for (const tinyxml2::XMLNode* node = doc.FirstChild(); node; node = node->NextSibling()) {
        if (node != root) {
            node->Accept(&out);
            continue;
        }
        out.OpenElement(root->Name());
        for (const tinyxml2::XMLAttribute* a = root->FirstAttribute(); a; a = a->Next())
            out.PushAttribute(a->Name(), a->Value());
        out.OpenElement("telephone");
        out.PushAttribute("name", telephone.c_str());
        for (const auto& notice : noticeList) {
            out.OpenElement("msg");
            for (const auto& f : kFields) {
                out.OpenElement(f.name);
                out.PushText((notice.*f.field).c_str());
                out.CloseElement();
            }
            out.CloseElement();
        }
        out.CloseElement();
        out.CloseElement();
    }
    if (!platform::Files::writeAtomically(path, out.CStr(), static_cast<std::size_t>(out.CStrSize() - 1))) {
        const int error = errno;
        platform::UserNotices::postUnsaved(error, "游戏消息");
        platform::Log::system().error("msgInfo.xml not written: {}", std::strerror(error));
    }
}
