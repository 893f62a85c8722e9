#include "platform/ui/PhoneHost.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <vector>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "platform/foundation/CacheCensus.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/SmallDisk.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/foundation/XmlLibrary.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/EngineHostView.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/EngineHostView.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Notices.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/RequestWatch.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenExplorer.h"
#include "platform/ui/ScreenAppearance.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {
// How long an expected text may take to show: a screen settling, not a reply.
constexpr double kExpectSettles = 2.0;

std::string trim(const std::string& s) {
    auto a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    auto b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

const char* kCommands = "tap TEXT, tapat X Y, drag X1 Y1 X2 Y2, swipe left|right|up|down [TEXT], pick TEXT, type TEXT, clear, "
                        "back, tab N, shake, scroll down|up, push JSON, screen, shot FILE.png, wait SECONDS, pause SECONDS, clock hold|run, reveal TEXT, waitfor TEXT, "
                        "background [SECONDS], timeout SECONDS, expect TEXT, expectnot TEXT, expectempty, outline TEXT, changes SECONDS TEXT, unchanged SECONDS TEXT, title TEXT, include FILE, values NAME=VALUE..., dismiss, explore [TEXT|TEXT...], idle, retry, holds COMMAND, sandbox COMMAND, home full|room|read-only|writable, echo TEXT, caches, finally, quit";

std::map<std::string, PhoneHost::Command>& addedCommands() {
    static std::map<std::string, PhoneHost::Command> commands;
    return commands;
}

// The first line of an outline that holds `text` (its frame, text and state words), else empty.
std::string outlineLine(const std::string& outline, const std::string& text) {
    const auto at = outline.find(text);
    if (text.empty() || at == std::string::npos) return {};
    const auto start = outline.rfind('\n', at);
    const auto end = outline.find('\n', at);
    const auto from = start == std::string::npos ? 0 : start + 1;
    return outline.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// The quoted texts of an outline ("Label (x,y,w,h) \"text\"" lines).
std::set<std::string> quotedTexts(const std::string& outline) {
    std::set<std::string> out;
    std::istringstream in(outline);
    std::string line;
    while (std::getline(in, line)) {
        // The text follows the frame; a mark in brackets (a label, a picture's name) is none.
        auto open = line.find(") \"");
        if (open != std::string::npos) open += 2;
        auto close = open == std::string::npos ? std::string::npos : line.find('"', open + 1);
        if (close != std::string::npos && close > open + 1) out.insert(line.substr(open, close - open + 1));
    }
    return out;
}

// "A|B|C": the texts between the bars, blanks trimmed, empty ones left out.
std::vector<std::string> barSeparated(const std::string& arg) {
    std::vector<std::string> out;
    for (std::size_t from = 0; from < arg.size();) {
        auto bar = arg.find('|', from);
        if (auto t = trim(arg.substr(from, bar == std::string::npos ? std::string::npos : bar - from)); !t.empty())
            out.push_back(t);
        from = bar == std::string::npos ? arg.size() : bar + 1;
    }
    return out;
}

// The title of a button that tries again.
bool retries(const std::string& title) {
    static const char* const words[] = {"重试", "重新加载", "刷新", "重新获取", "再试一次"};
    for (const char* w : words)
        if (title.find(w) != std::string::npos) return true;
    return false;
}

// A text on the screen that tells of a failure.
bool tellsOfFailure(const std::string& text) {
    static const char* const words[] = {"失败", "错误", "异常", "超时", "不给力", "稍后", "再试", "网络", "无法", "未查询到", "未获取"};
    for (const char* w : words)
        if (text.find(w) != std::string::npos) return true;
    return false;
}

// The steps a user takes, done again on a retry (the rest only look or print).
bool isUserStep(const std::string& cmd) {
    static const std::set<std::string> steps{"tap", "longpress", "tapat", "drag", "swipe", "pick", "type", "clear", "back", "tab", "shake",
        "scroll", "push", "wait", "waitfor", "waitgone", "expect", "expectnot", "title", "dismiss", "background"};
    return steps.count(cmd) > 0;
}

// Numbers of a command's argument ("12 340.5"); nothing when one is not a number.
std::optional<std::vector<double>> numbers(const std::string& arg, std::size_t count) {
    std::istringstream in(arg);
    std::vector<double> out;
    std::string word;
    while (in >> word) {
        char* end = nullptr;
        double v = std::strtod(word.c_str(), &end);
        if (word.empty() || *end != '\0') return std::nullopt;
        out.push_back(v);
    }
    if (out.size() != count) return std::nullopt;
    return out;
}

// The scroll view a person would drag: the largest one in front that scrolls.
std::shared_ptr<ScrollView> frontScrollView(const Driver& driver) {
    std::shared_ptr<ScrollView> best;
    for (auto& v : driver.findAll([](const View& v) { return dynamic_cast<const ScrollView*>(&v) != nullptr; })) {
        auto s = std::static_pointer_cast<ScrollView>(v);
        if (!s->isScrollEnabled()) continue;
        if (!best || s->bounds().width() * s->bounds().height() > best->bounds().width() * best->bounds().height())
            best = s;
    }
    return best;
}

}  // namespace

PhoneHost::PhoneHost(std::shared_ptr<ApplicationDelegate> delegate) : delegate_(std::move(delegate)) {}

void PhoneHost::boot() {
    if (booted_) return;
    booted_ = true;
    auto& app = Application::sharedApplication();
    app.setDelegate(delegate_);
    app.launchWithOptions();
    driver_.settle();
}

void PhoneHost::shutDown() {
    if (!booted_) return;
    RunLoop::main().releaseClock();
    Application::sharedApplication().terminate();
    driver_.settle();
}

bool PhoneHost::execute(const std::string& raw, std::ostream& out) {
    boot();
    std::string line = trim(raw);
    if (line.empty() || line[0] == '#') return true;
    // "${NAME}": the value the session was given (--set NAME=VALUE, or a "values" row;
    // else the environment's PELIX_VALUE_NAME).
    std::string unknown;
    line = expandValues(line, unknown);
    auto space = line.find(' ');
    std::string cmd = line.substr(0, space);
    std::string arg = space == std::string::npos ? std::string() : trim(line.substr(space + 1));
    if (cmd == "finally") {
        finally_ = true;
        RunLoop::main().releaseClock();
        if (echo_) out << "$ " << line << "\n";
        return true;
    }
    if (giveUpAfter_ > 0 && failures_ >= giveUpAfter_ && !finally_) {
        if (!gaveUp_) out << "--- " << failures_ << " steps failed: the steps up to \"finally\" are skipped\n";
        gaveUp_ = true;
        return true;
    }
    if (echo_) out << "$ " << line << "\n";
    if (!unknown.empty()) {
        ++failures_;
        out << "error: no value for ${" << unknown << "} (--set " << unknown << "=VALUE, a line \"values\" that names it, or PELIX_VALUE_" << unknown << ")\n";
        return !stopOnFailure_;
    }
    const int failuresBefore = failures_;
    const void* screenBefore = faultChecks_ ? frontScreen() : nullptr;
    const std::size_t toldBefore = Notices::count();
    // What the user was told from the start of the step before this one: a
    // "waitfor" after a tap finds the toast the tap brought, even if it has
    // come and gone already (a settle that ran other animations to their end
    // moved the phone's clock past its few seconds).
    const std::size_t toldSinceStepBefore = toldAtStepStart_;
    toldAtStepStart_ = toldBefore;
    const bool fromRoot = faultChecks_ && frontIsRoot();
    const auto tabBefore = faultChecks_ ? frontTab() : std::nullopt;
    const bool held = cmd == "holds";
    // "holds COMMAND": a step that holds when servers fail too; the command runs
    // as ever, and the journeys under faults look for its echo.
    if (cmd == "holds" && !arg.empty()) {
        space = arg.find(' ');
        cmd = arg.substr(0, space);
        arg = space == std::string::npos ? std::string() : trim(arg.substr(space + 1));
    }
    auto fail = [&](const std::string& why) {
        ++failures_;
        out << "error: " << why << "\n";
    };
    // Under a loading view a person waits for it to go, then touches what lay under it.
    auto patiently = [&](const std::function<bool()>& touch) {
        driver_.setCoverPatience(waitForSeconds_);
        bool done = touch();
        driver_.setCoverPatience(0);
        if (!done) fail(driver_.lastFailure());
    };
    if (cmd == "quit" || cmd == "exit") {
        return false;
    } else if (cmd == "tap") {
        // "TEXT #N": the Nth view showing TEXT, in reading order.
        static const std::regex counted(R"((.*\S)\s+#([1-9][0-9]?))");
        std::smatch m;
        // "TEXT|TEXT...": the first of them that shows (a sun by day, a moon at night).
        if (arg.find('|') != std::string::npos && !driver_.findTappable(arg)) {
            const auto options = barSeparated(arg);
            std::string first = options.empty() ? std::string() : options.front();
            for (auto& one : options)
                if (driver_.findTappable(one)) {
                    first = one;
                    break;
                }
            arg = first;
        }
        if (arg.empty()) fail("tap needs the text of a view");
        else if (std::regex_match(arg, m, counted))
            patiently([&, text = m[1].str(), nth = std::stoi(m[2].str())] { return driver_.tapNthText(text, nth); });
        else patiently([&] { return driver_.tapText(arg); });
    } else if (cmd == "longpress") {
        if (arg.empty()) fail("longpress needs the text of a view");
        else if (auto view = driver_.findTappable(arg); !view) fail("nothing on the screen shows \"" + arg + "\"");
        else if (!driver_.longPress(view)) fail(driver_.lastFailure().empty() ? "nothing on the screen takes a long press there" : driver_.lastFailure());
    } else if (cmd == "tapat") {
        auto p = numbers(arg, 2);
        if (!p) fail("tapat needs a point: X Y, in points from the top left");
        else if (!driver_.tapAt({(*p)[0], (*p)[1]})) fail("nothing on the screen takes a touch there");
    } else if (cmd == "drag") {
        auto p = numbers(arg, 4);
        if (!p) fail("drag needs two points: X1 Y1 X2 Y2");
        else {
            std::vector<Point> along;
            for (int i = 0; i <= 10; ++i)
                along.push_back({(*p)[0] + ((*p)[2] - (*p)[0]) * i / 10, (*p)[1] + ((*p)[3] - (*p)[1]) * i / 10});
            if (!driver_.dragAlong(along)) fail("nothing on the screen takes a touch there");
        }
    } else if (cmd == "swipe") {
        auto split = arg.find(' ');
        std::string way = arg.substr(0, split);
        std::string text = split == std::string::npos ? std::string() : trim(arg.substr(split + 1));
        static const std::map<std::string, Driver::Direction> ways{{"left", Driver::Direction::Left},
            {"right", Driver::Direction::Right}, {"up", Driver::Direction::Up}, {"down", Driver::Direction::Down}};
        auto w = ways.find(way);
        std::shared_ptr<View> view;
        if (!text.empty()) view = driver_.findShowing(text);
        else view = frontScrollView(driver_);
        if (w == ways.end()) fail("swipe needs left, right, up or down, and may name the view's text");
        else if (!text.empty() && !view) fail("nothing on the screen shows \"" + text + "\"");
        else if (view) {
            if (!driver_.swipe(view, w->second)) fail("nothing on the screen takes a swipe");
        } else patiently([&] { return swipeScreen(w->second); });
    } else if (cmd == "pick") {
        if (arg.empty()) fail("pick needs the text of a wheel's row");
        else patiently([&] { return driver_.pickRowShowing(arg); });
    } else if (cmd == "clear") {
        if (!driver_.clearText()) fail("no text field is being edited");
    } else if (cmd == "waitgone") {
        // A page that a back or a reload replaces comes over the network, in
        // real time, which "wait" does not pass.
        if (arg.empty()) {
            fail("waitgone needs the text to wait for the end of");
        } else if (!driver_.waitUntil([&] { return driver_.findShowing(arg) == nullptr; }, waitForSeconds_)) {
            std::ostringstream s;
            s << "\"" << arg << "\" still shows after " << waitForSeconds_ << " s";
            fail(s.str());
        }
    } else if (cmd == "expect" || cmd == "expectnot") {
        // A screen still sliding in or filling its labels on a loaded machine
        // is read once it settles, as a person reads it: up to a second or two.
        bool shows = !arg.empty() && driver_.findShowing(arg) != nullptr;
        if (!arg.empty() && !shows && cmd == "expect")
            shows = driver_.waitUntil([&] { return driver_.findShowing(arg) != nullptr; }, std::min(kExpectSettles, waitForSeconds_));
        if (arg.empty()) fail(cmd + " needs a text");
        else if (cmd == "expect" && !shows) fail("\"" + arg + "\" does not show");
        else if (cmd == "expectnot" && shows) fail("\"" + arg + "\" shows");
    } else if (cmd == "expectempty") {
        // A refusal or an empty record where the table names a figure or rows:
        // said by the step, and that screen is not held to the table.
        if (!contentTable_.empty()) {
            bool lacking = false;
            for (auto& now : ScreenExplorer::contentInView(contentTable_)) {
                if (now.lacks.empty()) continue;
                lacking = true;
                contentSeenOf(now.screen, line).shown = true;
            }
            if (!lacking) fail("no screen in view that the content table names lacks its figure or rows");
        }
    } else if (cmd == "outline") {
        // A view's state words too (what a player shows): waited for in real time, as waitfor does.
        if (arg.empty()) fail("outline needs a text");
        else if (!driver_.waitUntil([&] { return !outlineLine(driver_.outline(), arg).empty(); }, waitForSeconds_))
            fail("no line of the screen's outline holds \"" + arg + "\" within " + std::to_string(waitForSeconds_) + " s");
    } else if (cmd == "pictures") {
        // Each text's own picture (a poster beside its title), all of them
        // different; waited for, as pictures come over the network.
        const auto texts = barSeparated(arg);
        std::vector<std::string> pictures;
        auto apart = [&] {
            pictures.clear();
            for (auto& t : texts) pictures.push_back(driver_.pictureBeside(t));
            std::set<std::string> distinct(pictures.begin(), pictures.end());
            return !distinct.count("") && distinct.size() == pictures.size();
        };
        if (texts.size() < 2) {
            fail("pictures needs two texts or more, as TEXT|TEXT");
        } else if (!driver_.waitUntil(apart, waitForSeconds_)) {
            std::string seen;
            for (std::size_t i = 0; i < texts.size(); ++i)
                seen += (i ? ", " : "") + texts[i] + ": " + (pictures[i].empty() ? "no picture of its own" : pictures[i]);
            fail("the pictures of " + arg + " are not each their own within " + std::to_string(waitForSeconds_) +
                 " s (" + seen + ")");
        }
    } else if (cmd == "changes" || cmd == "unchanged") {
        // The line that holds TEXT, before and after SECONDS of real time.
        const auto split = arg.find(' ');
        char* end = nullptr;
        const std::string number = arg.substr(0, split);
        const double s = std::strtod(number.c_str(), &end);
        const std::string text = split == std::string::npos ? std::string() : trim(arg.substr(split + 1));
        if (number.empty() || *end != '\0' || s <= 0 || s > 60 || text.empty()) {
            fail(cmd + " needs seconds (up to 60) and a text");
        } else {
            const std::string before = outlineLine(driver_.outline(), text);
            driver_.waitUntil([] { return false; }, s);
            std::string after = outlineLine(driver_.outline(), text);
            // A picture that still waits for its data after a seek on a loaded
            // machine moves on a moment later, as a person sees it: it is given
            // the usual step's time more before it counts as still.
            if (cmd == "changes" && !before.empty() && after == before)
                driver_.waitUntil([&] { return (after = outlineLine(driver_.outline(), text)) != before; }, waitForSeconds_);
            if (before.empty() || after.empty()) fail("no line of the screen's outline holds \"" + text + "\"");
            else if (cmd == "changes" && before == after) fail("\"" + after + "\" did not change in " + number + " s");
            else if (cmd == "unchanged" && before != after) fail("\"" + before + "\" became \"" + after + "\" in " + number + " s");
        }
    } else if (cmd == "title") {
        std::string title = driver_.screenTitle();
        if (title != arg) fail("the screen's title is \"" + title + "\", not \"" + arg + "\"");
    } else if (cmd == "include") {
        std::filesystem::path file = arg;
        if (file.is_relative() && !folders_.empty()) file = folders_.back() / file;
        std::ifstream in(file);
        if (arg.empty() || !in) fail("cannot read " + file.string());
        else if (folders_.size() > 8) fail("include goes deeper than 8 files");
        else {
            folders_.push_back(file.parent_path());
            bool go = runLines(in, out);
            folders_.pop_back();
            if (!go) return false;
        }
    } else if (cmd == "values") {
        // One row of a table of values: the first one names who or what the
        // row is for. Its values are taken when that first name has no value
        // yet, or has the row's; another row's are passed over. Alone, it
        // forgets every value. A value runs to the next " NAME=": it may hold
        // blanks (a time, a name and a number).
        static const std::regex name(R"((^|\s)([A-Za-z_][A-Za-z0-9_]*)=)");
        std::vector<std::pair<std::string, std::string>> row;
        bool wellFormed = arg.empty() || std::regex_search(arg, name, std::regex_constants::match_continuous);
        for (auto it = std::sregex_iterator(arg.begin(), arg.end(), name); wellFormed && it != std::sregex_iterator(); ++it) {
            const auto next = std::next(it);
            const auto from = it->position() + it->length();
            const auto to = next == std::sregex_iterator() ? arg.size() : static_cast<std::size_t>(next->position());
            row.emplace_back((*it)[2].str(), trim(arg.substr(from, to - from)));
        }
        if (!wellFormed) {
            fail("values takes NAME=VALUE words, the first naming whom the row is for");
        } else if (row.empty()) {
            values_.clear();
        } else if (auto first = values_.find(row.front().first); first == values_.end() || first->second == row.front().second) {
            for (auto& [key, value] : row) values_[key] = value;
        }
    } else if (cmd == "type") {
        if (!driver_.type(arg)) fail("no text field is being edited");
        else if (!driver_.untypedCharacters().empty())
            out << "type: the keyboard shown has no key for \"" << driver_.untypedCharacters() << "\"\n";
    } else if (cmd == "back") {
        if (!driver_.back())
            fail(driver_.lastFailure().empty() ? "there is no screen to go back from" : driver_.lastFailure());
    } else if (cmd == "shake") {
        if (!arg.empty()) fail("shake takes no argument");
        else driver_.shake();
    } else if (cmd == "tab") {
        char* end = nullptr;
        long n = std::strtol(arg.c_str(), &end, 10);
        if (arg.empty() || *end != '\0' || n < 1) fail("tab needs a number from 1");
        else if (!driver_.tab(static_cast<std::size_t>(n - 1))) fail("there is no tab " + arg);
    } else if (cmd == "scroll") {
        auto view = frontScrollView(driver_);
        if (arg != "down" && arg != "up") fail("scroll needs down or up");
        else if (!view) fail("nothing on the screen scrolls");
        else {
            double by = view->bounds().height() * 0.75 * (arg == "down" ? 1 : -1);
            if (!driver_.scroll(view, {0, by})) fail(driver_.lastFailure());
        }
    } else if (cmd == "push") {
        try {
            Value payload = Value::parse(arg);
            if (!payload.is_object()) fail("push needs a JSON object, such as {\"url\": \"https://...\"}");
            else driver_.tapPush(payload);
        } catch (const std::exception&) {
            fail("push needs a JSON object, such as {\"url\": \"https://...\"}");
        }
    } else if (cmd == "dismiss") {
        // The alert on top closed as a user leaves it: its cancel button, else its first.
        auto alerts = AlertView::visibleAlerts();
        std::string title;
        if (!alerts.empty()) {
            auto& alert = *alerts.back();
            long index = alert.cancelButtonIndex() >= 0 ? alert.cancelButtonIndex() : 0;
            if (alert.numberOfButtons() > 0) title = alert.buttonTitleAtIndex(index);
        } else if (!ActionSheet::visibleSheets().empty()) {
            title = "取消";
        }
        if (title.empty()) fail("no alert shows");
        else if (!driver_.answerAlert(title)) fail("the alert's \"" + title + "\" cannot be tapped");
    } else if (cmd == "explore") {
        // Each tap's line; the texts after the command ("退出登录|删除") are left untapped.
        std::set<std::string> skipped;
        for (auto& t : barSeparated(arg)) skipped.insert(t);
        // A screen several steps check is explored once (with the same texts left untapped).
        if (!explored_.insert(ScreenExplorer::screenKey(driver_) + " " + arg).second) {
            out << "explore: " << ScreenExplorer::screenKey(driver_) << " was explored before\n";
            out.flush();
            return true;
        }
        const std::string title = driver_.screenTitle();
        ScreenExplorer explorer(driver_);
        explorer.setSkipped(std::move(skipped));
        explorer.setContentTable(contentTable_);
        std::vector<ScreenExplorer::Tap> taps;
        std::string why;
        bool whole = explorer.explore(taps, why);
        long nothing = 0;
        for (auto& t : taps) {
            out << "explore: " << t.what << " -> " << t.effect << "\n";
            nothing += t.nothing;
        }
        out << "explore: " << taps.size() << " taps on " << title << ", " << nothing << " with no effect\n";
        // A screen without the figure or the rows it must show: the user sees nothing of theirs.
        for (auto& line : explorer.missing()) out << "explore: missing: " << line << "\n";
        if (!whole) fail(why);
        else if (!explorer.missing().empty())
            fail(std::to_string(explorer.missing().size()) + " screens lack what they must show (explore: missing)");
    } else if (cmd == "sandbox") {
        if ((arg == "restart" || arg == "relaunch") && !quietBeforeRestart(waitForSeconds_))
            out << "sandbox: requests still under way after " << waitForSeconds_ << " s; restarting all the same\n";
        std::string said;
        if (arg.empty()) fail("sandbox needs a command for the sandbox, such as \"fault msgport 500\"");
        else if (auto why = sandboxCommand(arg, &said)) fail(*why);
        else {
            // The fault in place, for the checks of what the user meets under it.
            std::istringstream words(arg);
            std::string what, standin, kind;
            words >> what >> standin >> kind;
            if (what == "fault" && kind == "none") {
                fault_.reset();
            } else if (what == "fault" && !kind.empty()) {
                fault_ = standin + " " + kind;
                faultSignsOut_ = said == "signs-out";
                faultNotices_ = Notices::count();
                steps_.clear();
            }
        }
    } else if (cmd == "home") {
        // The phone's storage, when the journey gave it a small filesystem of
        // its own: filled to the last byte, given its room back, or remounted.
        const auto home = Files::sandboxRoot();
        std::optional<std::string> why;
        if (arg == "full") why = SmallDisk::fill(home);
        else if (arg == "room") why = SmallDisk::unfill(home);
        else if (arg == "read-only" || arg == "writable") why = SmallDisk::remount(home, arg == "read-only");
        else why = "home needs full, room, read-only or writable";
        if (why) fail(*why);
    } else if (cmd == "idle") {
        if (auto why = loadingLeft(waitForSeconds_)) fail(*why);
    } else if (cmd == "retry") {
        retryByTheWayBack(out);
    } else if (cmd == "echo") {
        // A mark for a program that drives the phone: where a command's output
        // ends, and, found in the log, that the log is still being written.
        out << arg << "\n";
        Log::system().info("echo {}", arg);
    } else if (cmd == "caches") {
        // What each memory cache holds, for a program that follows memory over a session.
        for (const auto& cache : CacheCensus::read())
            out << "cache " << cache.name << ": " << cache.bytes << " bytes, bound "
                << (cache.bound ? std::to_string(*cache.bound) : std::string("none")) << ", " << cache.entries
                << " entries\n";
        const auto heap = CacheCensus::heap();
        out << "heap: " << heap.inUse << " bytes in use, " << heap.held << " held\n";
    } else if (cmd == "screen") {
        out << driver_.outline();
    } else if (cmd == "shot") {
        std::filesystem::path file = arg;
        std::error_code ec;
        auto folder = file.parent_path();
        if (arg.empty()) fail("shot needs a file name");
        else if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) fail("there is no folder " + folder.string());
        else if (Driver::settleForPicture(); !driver_.screenshot(file)) fail("could not write " + arg);
        else out << "wrote " << arg << "\n";
    } else if (cmd == "wait") {
        char* end = nullptr;
        double s = std::strtod(arg.c_str(), &end);
        if (arg.empty() || *end != '\0' || s < 0 || s > 3600) fail("wait needs seconds (0 to 3600)");
        else driver_.wait(s);
    } else if (cmd == "clock") {
        // "hold": the steps up to "clock run" take no time on the phone's clock
        // (a wait or an animation's end still moves it), so a step meant to come
        // within a moment of the one before does even on a loaded machine.
        // Replies still come, in real time.
        if (arg == "hold") RunLoop::main().holdClock();
        else if (arg == "run") RunLoop::main().releaseClock();
        else fail("clock needs hold or run");
    } else if (cmd == "reveal") {
        // Controls that hid or faded themselves after a while (a player's): a
        // person taps the picture where they were to bring them back. Nothing
        // when they show.
        auto view = arg.empty() ? nullptr : driver_.findTappable(arg);
        if (!view && !arg.empty()) view = driver_.findAnywhere(arg);
        auto faded = [&]() -> std::shared_ptr<View> {
            std::shared_ptr<View> outermost;
            for (auto p = view; p; p = p->superview())
                if (p->isHidden() || p->alpha() < 0.01) outermost = p;
            return outermost;
        };
        if (arg.empty()) fail("reveal needs the text of a view");
        else if (!view) fail("nothing on the screen shows \"" + arg + "\"");
        else if (auto panel = faded()) {
            const Rect frame = panel->convertRectToView(panel->bounds(), nullptr);
            if (!driver_.tapAt({frame.midX(), frame.midY()})) fail("nothing takes a touch where \"" + arg + "\" hid");
            else if (faded()) fail("\"" + arg + "\" " + driver_.whyNotTappable(*view).value_or("still hides") + ", after a tap there");
        }
    } else if (cmd == "pause") {
        // Real time, as a person waits: replies arrive and network time-outs run out.
        char* end = nullptr;
        double s = std::strtod(arg.c_str(), &end);
        if (arg.empty() || *end != '\0' || s < 0 || s > 600) fail("pause needs seconds (0 to 600)");
        else driver_.waitUntil([] { return false; }, s);
    } else if (cmd == "background") {
        // The home button, then the application's icon again: it hears both,
        // and runs on in the background for SECONDS of real time meanwhile.
        char* end = nullptr;
        double s = arg.empty() ? 1 : std::strtod(arg.c_str(), &end);
        if (!arg.empty() && (*end != '\0' || s < 0 || s > 600)) {
            fail("background takes the seconds it stays there (0 to 600)");
        } else {
            auto& application = Application::sharedApplication();
            application.enterBackground();
            driver_.waitUntil([] { return false; }, s);
            application.enterForeground();
            driver_.settle();
        }
    } else if (cmd == "timeout") {
        // A reply that may come only once a slow server's time-out has run out
        // is waited for longer than the usual step.
        char* end = nullptr;
        double s = std::strtod(arg.c_str(), &end);
        if (arg.empty() || *end != '\0' || s <= 0 || s > 600) fail("timeout needs seconds (more than 0, up to 600)");
        else waitForSeconds_ = s;
    } else if (cmd == "waitfor") {
        if (arg.empty()) fail("waitfor needs the text to wait for");
        else {
            // What showed for a while during the wait (a toast, a passing alert)
            // goes with a failure: the screen at its end no longer holds it.
            const auto start = quotedTexts(driver_.outline());
            std::vector<std::string> passing;
            auto lastLook = std::chrono::steady_clock::time_point{};
            auto told = [&] {
                for (const auto& text : Notices::since(toldSinceStepBefore))
                    if (text.find(arg) != std::string::npos) return true;
                return false;
            };
            // Waited for all the same, for the settles around the wait.
            bool shown = driver_.waitUntil([&] {
                if (driver_.findShowing(arg) || told()) return true;
                const auto now = std::chrono::steady_clock::now();
                if (now - lastLook >= std::chrono::milliseconds(100)) {
                    lastLook = now;
                    for (const auto& t : quotedTexts(driver_.outline()))
                        if (!start.count(t) && std::find(passing.begin(), passing.end(), t) == passing.end())
                            passing.push_back(t);
                }
                return false;
            }, waitForSeconds_);
            if (!shown) {
                const auto end = quotedTexts(driver_.outline());
                std::ostringstream s;
                s << "\"" << arg << "\" did not show within " << waitForSeconds_ << " s";
                std::string meanwhile;
                for (const auto& t : passing)
                    if (!end.count(t) && meanwhile.size() < 400) meanwhile += (meanwhile.empty() ? "" : ", ") + t;
                if (!meanwhile.empty()) s << " (shown meanwhile: " << meanwhile << ")";
                fail(s.str());
            }
        }
    } else if (const Command* added = addedCommand(cmd)) {
        if (auto why = (*added)(arg)) fail(*why);
    } else {
        fail("unknown command \"" + cmd + "\" (" + kCommands + ")");
    }
    // A held clock goes on at a failure: what follows (a fault's checks, the
    // steps after "finally") meets a phone whose timers run.
    if (failures_ > failuresBefore) RunLoop::main().releaseClock();
    if (faultChecks_ && fault_ && !retrying_ && !finally_ && !faultChecked_ && !held) {
        if (isUserStep(cmd)) {
            steps_.push_back({line, screenBefore, frontScreen(), toldBefore, fromRoot, tabBefore});
            if (failures_ > failuresBefore) checkFault(line, out);
        }
    }
    if (failures_ && stopOnFailure_) {
        out << "--- the screen when it failed (title \"" << driver_.screenTitle() << "\"):\n" << driver_.outline();
        out.flush();
        return false;
    }
    if (!shotsFolder_.empty() || looks_) onNewScreen(out);
    if (!screensFile_.empty()) recordScreens();
    if (contentChecks_) noteContent(line);
    out.flush();
    return true;
}

namespace {
// The screen in front: that of the topmost window showing one.
std::shared_ptr<ViewController> frontController() {
    std::shared_ptr<ViewController> front;
    for (auto& w : Application::sharedApplication().windows())
        if (!w->isHidden())
            if (auto vc = w->visibleViewController()) front = vc;
    return front;
}
}  // namespace

const void* PhoneHost::frontScreen() const { return frontController().get(); }

bool PhoneHost::frontIsRoot() const {
    auto front = frontController();
    if (!front) return true;
    auto nav = front->navigationController();
    return !nav || nav->viewControllers().empty() || nav->viewControllers().front() == front;
}

std::optional<std::size_t> PhoneHost::frontTab() const {
    auto front = frontController();
    auto tabs = front ? front->tabBarController() : nullptr;
    if (!tabs) return std::nullopt;
    return tabs->selectedIndex();
}

namespace {
// A loading view: its spinner turns.
bool turningSpinner(const View& v) {
    auto spinner = dynamic_cast<const ActivityIndicatorView*>(&v);
    return spinner && spinner->isAnimating();
}
}  // namespace

bool PhoneHost::loadingShows() const { return driver_.find(turningSpinner) != nullptr; }

std::optional<std::string> PhoneHost::loadingLeft(double patience) {
    auto& watch = RequestWatch::shared();
    driver_.waitUntil([&] { return watch.idle(); }, patience);
    // A loading view may stay while its request is under way, or under an
    // alert that asks the user what next.
    if (!watch.idle() || !AlertView::visibleAlerts().empty()) return std::nullopt;
    // A reply's handler and the fade of what it hides come in the next turns.
    if (driver_.waitUntil([&] { return !loadingShows() || !watch.idle(); }, 1)) return std::nullopt;
    // Named by what holds its spinner: the first holder that is more than a plain view.
    std::string holder = "View";
    if (auto spinner = driver_.find(turningSpinner))
        for (auto v = spinner->superview(); v; v = v->superview())
            if (std::string(v->className()) != "View") {
                holder = v->className();
                break;
            }
    return "a loading view (" + holder + ") shows on \"" + driver_.screenTitle() + "\", and no request is under way";
}

// A restart ends every connection of the stand-ins: what the last steps
// started is let finish first, as is what a reply starts a moment after it
// came (a sign-in's cloud sign-on): no request has begun for a short while.
bool PhoneHost::quietBeforeRestart(double patience) {
    auto& watch = RequestWatch::shared();
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(patience);
    for (;;) {
        const double left = std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0 || !driver_.waitUntil([&] { return watch.idle(); }, left)) return watch.idle();
        const std::size_t started = watch.started();
        if (!driver_.waitUntil([&] { return watch.started() != started; }, std::min(left, kQuietBeforeRestart)))
            return true;
    }
}

void PhoneHost::checkFault(const std::string& failed, std::ostream& out) {
    faultChecked_ = true;
    const std::string fault = *fault_;
    auto problem = [&](const std::string& why) {
        ++faultProblems_;
        out << "fault-check: error: " << why << "\n";
    };
    out << "fault-check: the user met " << fault << " at \"" << failed << "\"\n";
    // What a user waits out first: the requests under way, up to a slow server's time-out.
    if (auto why = loadingLeft(std::max(waitForSeconds_, 35.0))) problem(*why);
    if (!RequestWatch::shared().idle()) {
        out << "fault-check: requests are still under way after 35 s: nothing more is checked\n";
        return;
    }
    // A fault that ends the session and so the login screen, out of the tab
    // shell, must be told there too, but no retry brings the screen back: the
    // user signs in again. One that a screen in the shell tells itself (the
    // wallet's) is checked as any fault.
    const bool signedOut = faultSignsOut_ && !frontTab();
    // Told on this screen, or on the way to it.
    bool opened = false;
    const std::size_t from = screenSteps(opened);
    std::vector<std::string> told;
    auto look = [&] {
        // The login screen an ended session brings may come between steps: since the fault began.
        told = Notices::since(signedOut ? faultNotices_ : std::max(faultNotices_, steps_[from].notices));
        if (told.empty())
            for (const auto& t : quotedTexts(driver_.outline()))
                if (tellsOfFailure(t)) told.push_back(t.substr(1, t.size() - 2));
        return !told.empty();
    };
    // Some screens tell a while after the failure (a game's loading gives up after 20 s): a user waits that long.
    if (!look()) driver_.waitUntil(look, 15);
    if (told.empty()) problem("nothing told the user of a failure on \"" + driver_.screenTitle() + "\" under " + fault);
    else out << "fault-check: told: \"" << told.front() << "\"" << (told.size() > 1 ? " and more" : "") << "\n";
    if (signedOut) {
        out << "fault-check: the session ended: the user signs in again, no retry is checked\n";
        return;
    }
    // What a game draws is no view: its buttons, and so its retry, are its own affair.
    if (driver_.find([](const View& v) { return dynamic_cast<const EngineHostView*>(&v) != nullptr; })) {
        out << "fault-check: no retry is checked inside a game's scene\n";
        return;
    }
    if (auto why = sandboxCommand("fault " + fault.substr(0, fault.find(' ')) + " none"))
        return problem("the fault could not be cleared for a retry: " + *why);
    std::string how;
    if (auto tried = retryInPlace(how)) {
        if (*tried) problem("the retry (" + how + ") did not work: " + **tried);
        else out << "fault-check: the retry (" << how << ") worked\n";
    } else {
        retrySteps_ = steps_;
        out << "fault-check: no retry on this screen" << (how.empty() ? "" : " (after " + how.substr(0, how.size() - 2) + ")")
            << ": the way back and the steps again, at \"retry\"\n";
    }
    if (auto why = sandboxCommand("fault " + fault)) problem("the fault could not be put back: " + *why);
}

void PhoneHost::retryByTheWayBack(std::ostream& out) {
    if (retrySteps_.empty() || !fault_) return;
    const std::string fault = *fault_;
    if (auto why = sandboxCommand("fault " + fault.substr(0, fault.find(' ')) + " none")) {
        ++faultProblems_;
        out << "fault-check: error: the fault could not be cleared for a retry: " << *why << "\n";
        return;
    }
    fault_.reset();
    // From where the user set out for the screen that failed: the last step
    // that left the first screen of a tab.
    const auto taken = std::exchange(retrySteps_, {});
    std::size_t from = taken.size() - 1;
    while (from > 0 && !(taken[from].fromRoot && taken[from].after != taken[from].before)) --from;
    // With what was done on that first screen just before (a panel opened on it).
    while (from > 0 && taken[from - 1].before == taken[from].before && taken[from - 1].after == taken[from].before) --from;
    std::vector<std::string> steps;
    for (std::size_t i = from; i < taken.size(); ++i) steps.push_back(taken[i].line);
    // The session went on to another tab meanwhile: the user taps the one they set out from.
    std::string how = "the way back";
    if (const auto tab = taken[from].tab; tab && frontTab() != tab) {
        how += ", tab " + std::to_string(*tab + 1);
        driver_.tab(*tab);
        backTo(taken[from].before);
    }
    const void* home = frontScreen();
    auto why = redo(steps);
    backTo(home);
    how += ", then " + std::to_string(steps.size()) + " steps again";
    if (why) {
        ++faultProblems_;
        out << "fault-check: error: the retry (" << how << ") did not work: " << *why << "\n";
    } else {
        out << "fault-check: the retry (" << how << ") worked\n";
    }
}

std::size_t PhoneHost::screenSteps(bool& opened) const {
    const void* front = frontScreen();
    std::size_t from = steps_.size();
    opened = false;
    while (from > 0) {
        const Step& s = steps_[from - 1];
        if (s.before == front) {
            --from;
            continue;
        }
        // A screen come back to (by back, or by its tab) is not opened again by that step.
        const std::string cmd = s.line.substr(0, s.line.find(' '));
        if (s.after == front && cmd != "back" && cmd != "tab") --from, opened = true;
        break;
    }
    return std::min(from, steps_.size() - 1);
}

std::optional<std::optional<std::string>> PhoneHost::retryInPlace(std::string& how) {
    // Afterwards the user is back on the screen where the retry began.
    const void* home = frontScreen();
    auto& watch = RequestWatch::shared();
    const std::size_t before = watch.started();
    // What covers the screen goes first, as a user answers it: by its retry button where it has one.
    bool offered = false;
    for (int i = 0; i < 4 && !AlertView::visibleAlerts().empty(); ++i) {
        auto& alert = *AlertView::visibleAlerts().back();
        std::string title;
        for (long b = 0; b < alert.numberOfButtons() && title.empty(); ++b)
            if (retries(alert.buttonTitleAtIndex(b)))
                title = alert.buttonTitleAtIndex(b);
        offered = offered || !title.empty();
        if (title.empty() && alert.numberOfButtons() > 0)
            title = alert.buttonTitleAtIndex(alert.cancelButtonIndex() >= 0 ? alert.cancelButtonIndex() : 0);
        if (title.empty() || !driver_.answerAlert(title)) return std::optional<std::string>("the alert \"" + alert.message() + "\" cannot be answered");
        how += "the alert's " + title + ", ";
    }
    if (!ActionSheet::visibleSheets().empty()) driver_.answerAlert("取消");
    Driver::waitOutTransitions();
    // An answer that took the user elsewhere leaves nothing to retry here.
    if (!offered && frontScreen() != home) return std::nullopt;
    if (!offered) {
        auto button = driver_.find([](const View& v) {
            auto b = dynamic_cast<const Button*>(&v);
            return b && b->isEnabled() && retries(b->currentTitle());
        });
        auto scroll = frontScrollView(driver_);
        if (button && !driver_.whyNotTappable(*button)) {
            how += "the button " + std::static_pointer_cast<Button>(button)->currentTitle() + ", ";
            driver_.tap(button);
        } else if (scroll && driver_.pullToRefresh(scroll) &&
                   driver_.waitUntil([&] { return watch.started() > before; }, 1)) {
            how += "a pull to refresh, ";
        } else {
            return std::nullopt;
        }
    }
    how += "then the failed step";
    auto why = redo({steps_.back().line});
    backTo(home);
    return why;
}

void PhoneHost::backTo(const void* screen) {
    for (int i = 0; i < 8 && frontScreen() != screen; ++i) {
        Driver::waitOutTransitions();
        if (auto alerts = AlertView::visibleAlerts(); !alerts.empty()) {
            // Leaving is what is asked: "放弃支付?" is answered yes.
            auto& alert = *alerts.back();
            long index = 0;
            for (long b = 0; b < alert.numberOfButtons(); ++b)
                if (b != alert.cancelButtonIndex() && alert.buttonTitleAtIndex(b) != "取消") {
                    index = b;
                    break;
                }
            if (!driver_.answerAlert(alert.buttonTitleAtIndex(index))) break;
        } else if (!ActionSheet::visibleSheets().empty()) {
            driver_.answerAlert("取消");
        } else if (!driver_.back()) {
            // A screen's own bar (the payment plug-in's), or its own dialog over the bar, closed by its only button.
            if (!driver_.tapText("返回") && !driver_.tapText("我知道了") && !driver_.tapText("确定")) break;
        }
    }
    Driver::waitOutTransitions();
}

std::optional<std::string> PhoneHost::redo(const std::vector<std::string>& steps) {
    // The steps print nothing of their own and count no failure of the session's.
    const int failures = failures_, giveUpAfter = giveUpAfter_;
    const bool echo = echo_;
    retrying_ = true;
    echo_ = false;
    giveUpAfter_ = 0;
    std::ostringstream quiet;
    auto& watch = RequestWatch::shared();
    const std::size_t mark = watch.started();
    std::optional<std::string> why;
    std::string missed;  // the earlier steps that did not work, for the account of a failure
    for (std::size_t i = 0; i < steps.size() && !why; ++i) {
        const std::string& step = steps[i];
        if (step.rfind("type ", 0) == 0) execute("clear", quiet);
        const int before = failures_;
        // What the step looked for comes with a reply the steps again asked for: it is waited for.
        const bool last = i + 1 == steps.size();
        execute(last && step.rfind("expect ", 0) == 0 ? "waitfor " + step.substr(7) : step, quiet);
        if (failures_ > before) {
            std::string text = quiet.str(), error;
            if (auto at = text.rfind("error: "); at != std::string::npos) error = text.substr(at + 7, text.find('\n', at) - at - 7);
            if (last) why = "\"" + step + "\": " + error + (missed.empty() ? "" : " (before it, " + missed + ")");
            else if (missed.size() < 300) missed += (missed.empty() ? "\"" : ", \"") + step + "\"";
        }
    }
    if (!why) why = loadingLeft(waitForSeconds_);
    if (!why)
        if (auto failed = watch.failedSince(mark); !failed.empty()) why = "a request failed with the fault cleared: " + failed.front();
    failures_ = failures;
    giveUpAfter_ = giveUpAfter;
    echo_ = echo;
    retrying_ = false;
    return why;
}

std::string PhoneHost::expandValues(const std::string& line, std::string& unknown) const {
    std::string out;
    for (std::size_t at = 0; at < line.size();) {
        const auto open = line.find("${", at);
        const auto close = open == std::string::npos ? std::string::npos : line.find('}', open + 2);
        if (close == std::string::npos) {
            out += line.substr(at);
            break;
        }
        out += line.substr(at, open - at);
        const std::string name = line.substr(open + 2, close - open - 2);
        if (auto it = values_.find(name); it != values_.end()) out += it->second;
        else if (const char* given = std::getenv(("PELIX_VALUE_" + name).c_str())) out += given;
        else if (unknown.empty()) unknown = name;
        at = close + 1;
    }
    return out;
}

// The sandbox that with-sandbox started takes commands as files in the folder
// PELIX_SANDBOX_CONTROL: it runs each and removes it, leaving FILE.error when
// the command failed and FILE.said with what it has to tell.
std::optional<std::string> PhoneHost::sandboxCommand(const std::string& command, std::string* said) {
    const char* folder = std::getenv("PELIX_SANDBOX_CONTROL");
    if (!folder || !*folder) return "no sandbox takes commands here (PELIX_SANDBOX_CONTROL is not set)";
    const std::filesystem::path dir(folder);
    static int sequence = 0;
    char name[64];
    std::snprintf(name, sizeof name, "%010d-%06d.cmd", static_cast<int>(::getpid()), ++sequence);
    const auto file = dir / name;
    const auto temporary = dir / (std::string(name) + ".new");
    {
        std::ofstream o(temporary);
        o << command << "\n";
        if (!o) return "cannot write to the sandbox's folder " + dir.string();
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) return "cannot write to the sandbox's folder " + dir.string();
    // A restart or a relaunch starts every stand-in anew, which takes longer than a fault; a
    // fault is quick, but a sandbox on a loaded machine may look at its folder seconds late.
    const auto patience = std::chrono::seconds(command == "restart" || command == "relaunch" ? 30 : 15);
    if (!RunLoop::main().runUntil([&] { return !std::filesystem::exists(file); }, patience)) {
        std::filesystem::remove(file, ec);
        return "the sandbox did not take \"" + command + "\" within " + std::to_string(patience.count()) + " s";
    }
    const auto error = dir / (std::string(name) + ".error");
    if (std::ifstream in{error}) {
        std::string why;
        std::getline(in, why);
        std::filesystem::remove(error, ec);
        return "the sandbox refused \"" + command + "\": " + why;
    }
    if (std::ifstream in{dir / (std::string(name) + ".said")}) {
        std::string line;
        std::getline(in, line);
        if (said) *said = line;
        in.close();
        std::filesystem::remove(dir / (std::string(name) + ".said"), ec);
    }
    return std::nullopt;
}

bool PhoneHost::swipeScreen(Driver::Direction way) {
    Rect screen = Screen::mainScreen().bounds();
    Point c = screen.center();
    double dx = screen.width() * 0.35, dy = screen.height() * 0.3;
    Point from = c, to = c;
    switch (way) {
        case Driver::Direction::Left: from.x += dx, to.x -= dx; break;
        case Driver::Direction::Right: from.x -= dx, to.x += dx; break;
        case Driver::Direction::Up: from.y += dy, to.y -= dy; break;
        case Driver::Direction::Down: from.y -= dy, to.y += dy; break;
    }
    std::vector<Point> along;
    for (int i = 0; i <= 6; ++i) along.push_back({from.x + (to.x - from.x) * i / 6, from.y + (to.y - from.y) * i / 6});
    return driver_.swipeAlong(along);
}

// Each screen the session passes (a new screen in front, a new title or
// something presented over it) gets its picture and its layout check.
void PhoneHost::onNewScreen(std::ostream& out) {
    // A screen that a reply pushed or presented may still be sliding in
    // beside the one it covers: a person looks once it has come to rest.
    Driver::waitOutTransitions();
    // The screen in front of each window, and the title: a new one of either is a new picture,
    // named by the frontmost window's screen.
    std::string who, name;
    auto front = [&] {
        who.clear(), name.clear();
        for (auto& w : Application::sharedApplication().windows()) {
            if (w->isHidden()) continue;
            if (auto vc = w->visibleViewController()) {
                name = vc->className();
                who += name + "/";
            }
        }
        who += driver_.screenTitle();
        // A web page that has come in full is a new picture of its screen (its
        // view's state counts the pages that came).
        std::function<void(const View&)> states = [&](const View& v) {
            if (v.isHidden()) return;
            if (std::string_view(v.className()) == "WebView") who += "|" + v.outlineState();
            for (const auto& sub : v.subviews()) states(*sub);
        };
        for (auto& w : Application::sharedApplication().windows())
            if (!w->isHidden()) states(*w);
        // What a game engine shows is a screen of its own for each layer it
        // brings up: told by the names and words it draws (not its figures).
        for (auto& v : driver_.findAll([](const View& v) { return dynamic_cast<const EngineHostView*>(&v) != nullptr; }))
            for (const auto& e : static_cast<const EngineHostView&>(*v).shownElements()) {
                const std::string& word = e.text.empty() ? e.name : e.text;
                if (!word.empty() && word.find_first_of("0123456789") == std::string::npos) who += "|" + word;
            }
    };
    front();
    if (who == lastShot_) return;
    // A new screen is pictured as a person sees it once its replies have come
    // and its animations ended; what came meanwhile may have moved on.
    Driver::settleForPicture();
    front();
    if (who == lastShot_) return;
    lastShot_ = who;
    if (name.empty()) name = "screen";
    char number[16];
    std::snprintf(number, sizeof number, "%03d", ++shots_);
    if (!shotsFolder_.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(shotsFolder_, ec);
        // Not the driver's screenshot: that is the user's, which some screens answer.
        // Written fast: a journey takes one for every screen, and few are looked at.
        Files::writeAtomically(shotsFolder_ / (std::string(number) + "-" + name + ".png"),
                               Renderer::imageOfScreen()->quickPngData());
    }
    if (looks_) {
        for (const auto& problem : LayoutCheck::check()) {
            ++looksProblems_;
            out << "looks: " << number << "-" << name << " \"" << driver_.screenTitle()
                << "\": " << LayoutCheck::describe(problem) << "\n";
        }
        // The faintest text judged, for a person weighing the screens' contrast.
        std::string of;
        if (double lowest = LayoutCheck::lowestContrast(&of); lowest > 0) {
            char ratio[32];
            std::snprintf(ratio, sizeof ratio, "%.2f", lowest);
            out << "contrast: " << number << "-" << name << " lowest " << ratio << ":1, " << of << "\n";
        }
    }
}

// The screens in view: the one in front of each window, what it presents,
// and the child screens whose views show inside it (a panel, a page).
void PhoneHost::recordScreens() {
    std::vector<std::string> fresh;
    for (auto& vc : ScreenExplorer::screensInView())
        for (auto& name : ClassRegistry::shared().registeredNamesOf(*vc)) fresh.push_back(name);
    noteScreens(fresh);
}

void PhoneHost::noteScreens(const std::vector<std::string>& names) {
    std::vector<std::string> fresh;
    for (auto& name : names)
        if (screensShown_.insert(name).second) fresh.push_back(name);
    if (fresh.empty()) return;
    std::ofstream file(screensFile_, std::ios::app);
    for (auto& name : fresh) file << name << "\n";
}

void PhoneHost::noteContent(const std::string& step) {
    if (contentTable_.empty()) return;
    for (auto& now : ScreenExplorer::contentInView(contentTable_)) {
        ContentSeen& seen = contentSeenOf(now.screen, step);
        seen.to = step;
        if (now.lacks.empty()) seen.shown = true;
        else if (!seen.shown) seen.lacks = std::move(now.lacks);
    }
}

PhoneHost::ContentSeen& PhoneHost::contentSeenOf(const std::shared_ptr<ViewController>& screen, const std::string& step) {
    const std::weak_ptr<ViewController> weak = screen;
    auto same = std::find_if(contentSeen_.begin(), contentSeen_.end(), [&](const ContentSeen& seen) {
        return !seen.screen.owner_before(weak) && !weak.owner_before(seen.screen);
    });
    if (same == contentSeen_.end()) same = contentSeen_.insert(contentSeen_.end(), ContentSeen{weak, {}, false, step, step});
    return *same;
}

void PhoneHost::reportContent(std::ostream& out) {
    if (!contentChecks_) return;
    noteContent("the end");
    for (auto& seen : contentSeen_) {
        if (seen.shown) continue;
        ++contentProblems_;
        for (auto& line : seen.lacks)
            out << "content: missing: " << line << " (in view from \"" << seen.from << "\" to \"" << seen.to << "\")\n";
    }
    contentSeen_.clear();
    out.flush();
}

bool PhoneHost::setContentTable(const std::filesystem::path& file, std::string& why) {
    auto table = ScreenExplorer::readContentTable(file, why);
    if (table) contentTable_ = std::move(*table);
    return table.has_value();
}

PhoneHost::~PhoneHost() {
    if (!screensFile_.empty()) setScreenAppearedObserver(nullptr);
}

void PhoneHost::setScreensFile(std::filesystem::path file) {
    screensFile_ = std::move(file);
    if (screensFile_.empty()) return setScreenAppearedObserver(nullptr);
    // A screen that comes and goes within one command (a scanner that reads
    // at once) is seen as it appears.
    setScreenAppearedObserver([this](ViewController& screen) {
        noteScreens(ClassRegistry::shared().registeredNamesOf(screen));
    });
}

bool PhoneHost::runLines(std::istream& in, std::ostream& out) {
    std::string line;
    while (std::getline(in, line)) {
        if (!execute(line, out)) return false;
        // What came due meanwhile runs before the next command.
        RunLoop::main().runOnce();
    }
    return true;
}

int PhoneHost::run(std::istream& in, std::ostream& out) {
    boot();
    if (!shotsFolder_.empty() || looks_) onNewScreen(out);
    if (!screensFile_.empty()) recordScreens();
    if (contentChecks_) noteContent("the launch");
    runLines(in, out);
    reportContent(out);
    return failures_ + looksProblems_ + contentProblems_;
}

int PhoneHost::runInteractive(std::ostream& out) {
    boot();
    echo_ = false;
    out << "The phone is on. Commands: " << kCommands << "; \"screen\" shows what it shows.\n";
    out.flush();
    // Standard input is read on a thread of its own, so the loop runs while a
    // person thinks. The thread may outlive the host (blocked in a read): it
    // touches only the inbox it shares and std::cin, which no exit destroys.
    struct Inbox {
        std::mutex mutex;
        std::deque<std::string> lines;
        bool closed = false;
    };
    auto inbox = std::make_shared<Inbox>();
    std::thread([inbox] {
        std::string line;
        while (std::getline(std::cin, line)) {
            std::lock_guard lock(inbox->mutex);
            inbox->lines.push_back(line);
        }
        std::lock_guard lock(inbox->mutex);
        inbox->closed = true;
    }).detach();
    auto& loop = RunLoop::main();
    for (;;) {
        std::optional<std::string> line;
        bool closed = false;
        loop.runUntil([&] {
            std::lock_guard lock(inbox->mutex);
            closed = inbox->closed;
            if (!inbox->lines.empty()) {
                line = std::move(inbox->lines.front());
                inbox->lines.pop_front();
            }
            return line.has_value() || closed;
        }, std::chrono::hours(24));
        if (line) {
            if (!execute(*line, out)) break;
        } else if (closed) {
            break;
        }
    }
    return failures_;
}

void PhoneHost::addCommand(const std::string& name, Command command) { addedCommands()[name] = std::move(command); }

const PhoneHost::Command* PhoneHost::addedCommand(const std::string& name) {
    auto it = addedCommands().find(name);
    return it == addedCommands().end() ? nullptr : &it->second;
}

int PhoneHost::main(int argc, char** argv, const std::function<std::shared_ptr<ApplicationDelegate>()>& makeDelegate) {
    prepareXmlLibrary();  // before the application's worker threads and the main thread parse
    std::string script, shots, screens, content;
    std::vector<std::pair<std::string, std::string>> values;
    bool journey = false, looks = false, faultChecks = false, contentChecks = false;
    int giveUpAfter = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--script" && i + 1 < argc) {
            script = argv[++i];
        } else if (a == "--shots" && i + 1 < argc) {
            shots = argv[++i];
        } else if (a == "--screens" && i + 1 < argc) {
            screens = argv[++i];
        } else if (a == "--screen-classes") {
            // Every screen class the program can make by name, one a line,
            // each followed by the registered classes it derives from.
            auto& registry = ClassRegistry::shared();
            const auto names = registry.viewControllerNames();
            for (auto& name : names) {
                std::cout << name;
                for (auto& base : names)
                    if (base != name && registry.isSubclassOfClass(name, base)) std::cout << " " << base;
                std::cout << "\n";
            }
            return 0;
        } else if (a == "--set" && i + 1 < argc) {
            const std::string pair = argv[++i];
            const auto eq = pair.find('=');
            if (eq == 0 || eq == std::string::npos) {
                std::cerr << "--set needs NAME=VALUE\n";
                return 2;
            }
            values.emplace_back(pair.substr(0, eq), pair.substr(eq + 1));
        } else if (a == "--content" && i + 1 < argc) {
            content = argv[++i];
        } else if (a == "--content-checks") {
            contentChecks = true;
        } else if (a == "--journey") {
            journey = true;
        } else if (a == "--looks") {
            looks = true;
        } else if (a == "--fault-checks") {
            faultChecks = true;
        } else if (a == "--looks-contrast" && i + 1 < argc) {
            char* end = nullptr;
            double least = std::strtod(argv[++i], &end);
            if (*end != '\0' || least < 1 || least > 21) {
                std::cerr << "--looks-contrast needs a ratio from 1 to 21\n";
                return 2;
            }
            LayoutCheck::setMinimumContrasts(least, std::min(least, LayoutCheck::kMinimumLargeContrast));
        } else if (a == "--looks-no-engine-placement") {
            LayoutCheck::setEnginePlacementRules(false);
        } else if (a == "--give-up-after" && i + 1 < argc) {
            char* end = nullptr;
            long n = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || n < 1) {
                std::cerr << "--give-up-after needs a number of failed steps from 1\n";
                return 2;
            }
            giveUpAfter = static_cast<int>(n);
        } else if (a == "--help" || a == "-h") {
            std::cout << "usage: " << argv[0] << " [--script FILE] [--journey] [--shots DIR] [--screens FILE]\n"
                      << "  --journey    stop at the first failed command and print the screen\n"
                      << "  --shots DIR  write a picture of every screen passed into DIR\n"
                      << "  --screens FILE  append the name of each screen class shown, once, to FILE\n"
                      << "  --screen-classes  print every screen class registered by name with its registered bases, and end\n"
                      << "  --looks      check the layout of every screen passed (cut texts, overlaps,\n"
                      << "               views past the edge, blank buttons, faint texts...) and count each problem\n"
                      << "  --looks-contrast N  hold texts to N:1 only (large text to the lower of N and 3:1)\n"
                      << "  --looks-no-engine-placement  leave out the game engine's texts partly drawn over or past the edge\n"
                      << "  --give-up-after N  after N failed commands skip to the line \"finally\"\n"
                      << "  --set NAME=VALUE  the value of ${NAME} in the commands (repeatable)\n"
                      << "  --content FILE  the screens whose content explore checks (lines \"CLASS figure|rows...\")\n"
                      << "  --content-checks  each screen passed that the content table names must show it while in view\n"
                      << "  --fault-checks  at the first step failed under a sandbox fault, check that the user\n"
                      << "               was told, that no loading view is left, and that a retry works\n"
                      << "commands: " << kCommands << "\n";
            return 0;
        } else {
            std::cerr << "unknown argument: " << a << "\n";
            return 2;
        }
    }
    PhoneHost host(makeDelegate());
    host.setStopOnFailure(journey);
    host.setShotsFolder(shots);
    host.setScreensFile(screens);
    host.setLayoutCheck(looks);
    host.setContentChecks(contentChecks);
    host.setGiveUpAfter(giveUpAfter);
    for (auto& [name, value] : values) host.setValue(name, value);
    if (!content.empty()) {
        std::string why;
        if (!host.setContentTable(content, why)) {
            std::cerr << why << "\n";
            return 2;
        }
    }
    host.setFaultChecks(faultChecks);
    // Heard from the start: the requests of the launch are under way too, and
    // whatever is under way when a step waits for quiet (idle, a sandbox restart).
    RequestWatch::shared();
    if (!script.empty()) host.setScriptFolder(std::filesystem::path(script).parent_path());
    if (script.empty()) {
        const int failed = host.runInteractive(std::cout);
        host.shutDown();
        return failed == 0 ? 0 : 1;
    }
    std::ifstream in(script);
    if (!in) {
        std::cerr << "cannot read " << script << "\n";
        return 2;
    }
    const bool passed = host.run(in, std::cout) == 0 && host.faultProblems() == 0;
    host.shutDown();
    return passed ? 0 : 1;
}

}  // namespace platform
