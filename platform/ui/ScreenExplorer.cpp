#include "platform/ui/ScreenExplorer.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Control.h"
#include "platform/ui/Driver.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/RequestWatch.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

std::string shownText(const View& v, int depth = 0) {
    std::string text = v.outlineText();
    if (text.empty()) text = v.accessibilityLabel();
    if (text.empty()) text = Driver::pictureName(v);
    if (!text.empty() || depth > 4) return text;
    for (auto& sub : v.subviews())
        if (!sub->isHidden())
            if (auto t = shownText(*sub, depth + 1); !t.empty()) return t;
    return {};
}

bool insideOf(const View& v, const std::function<bool(const View&)>& is) {
    for (auto p = v.superview(); p; p = p->superview())
        if (is(*p)) return true;
    return false;
}

// What a finger would try: enabled controls but fields (those are typed
// into), cells, and views with a tap recogniser; not the tab bar, nor the
// bar's back button (the way back), nor what lies inside a control.
bool takesTaps(const View& v) {
    if (!v.isUserInteractionEnabled()) return false;
    if (dynamic_cast<const TextField*>(&v) || dynamic_cast<const TextView*>(&v)) return false;
    if (insideOf(v, [](const View& p) { return dynamic_cast<const TabBar*>(&p) || dynamic_cast<const Control*>(&p); }))
        return false;
    if (auto c = dynamic_cast<const Control*>(&v)) {
        if (!c->isEnabled()) return false;
        if (auto bar = dynamic_cast<const NavigationBar*>(v.superview().get()); bar && bar->backButton().get() == &v) return false;
        return true;
    }
    if (dynamic_cast<const TableViewCell*>(&v) || dynamic_cast<const CollectionViewCell*>(&v)) return true;
    for (auto& g : v.gestureRecognizers())
        if (dynamic_cast<const TapGestureRecognizer*>(g.get()) && g->isEnabled()) return true;
    return false;
}

// A screen's own back button, drawn in its bar or its page: the way back, not explored.
bool isWayBack(const View& v) {
    static const std::set<std::string> words{"back", "返回"};
    return words.count(v.accessibilityLabel()) || words.count(shownText(v));
}

// What closes a notice laid over a screen (and over its bar) as a person closes it.
// A closer drawn only as a picture is known by its picture's name ("4_关闭",
// "btn_close"), as a person knows the cross on it.
bool isCloser(const Driver& driver, const View& v) {
    static const std::set<std::string> words{"关闭", "取消", "知道了", "我知道了", "close"};
    auto namesACloser = [](const std::string& name) {
        const std::string picture = Text::lowercase(name);
        return picture.find("关闭") != std::string::npos || picture.find("close") != std::string::npos;
    };
    const bool says = words.count(shownText(v)) || words.count(v.accessibilityLabel()) ||
                      namesACloser(Driver::pictureName(v));
    return says && !driver.whyNotTappable(v);
}

std::shared_ptr<View> closer(const Driver& driver) {
    for (auto& v : driver.findAll(takesTaps))
        if (isCloser(driver, *v)) return v;
    return nullptr;
}

std::shared_ptr<View> wayBack(const Driver& driver) {
    for (auto& v : driver.findAll(takesTaps))
        if (isWayBack(*v) && !driver.whyNotTappable(*v)) return v;
    return nullptr;
}

std::string nameOf(const View& v) {
    std::string text = shownText(v);
    return std::string(v.className()) + (text.empty() ? "" : " \"" + text + "\"") + " " + Driver::shownPart(v).wholePointsDescription();
}

// The closers showing, by name, and after them the OK buttons: one that comes
// with a tap closes what the tap laid over the screen (a notice of the app's
// own drawing with its one button), a cancel before an OK.
std::vector<std::string> closerNames(const Driver& driver) {
    std::vector<std::string> out, oks;
    for (auto& v : driver.findAll(takesTaps)) {
        if (isCloser(driver, *v)) out.push_back(nameOf(*v));
        else if (shownText(*v) == "确定" && !driver.whyNotTappable(*v)) oks.push_back(nameOf(*v));
    }
    out.insert(out.end(), oks.begin(), oks.end());
    return out;
}

}  // namespace

std::string ScreenExplorer::screenKey(const Driver& driver) {
    std::string who;
    for (auto& w : Application::sharedApplication().windows()) {
        if (w->isHidden()) continue;
        if (auto vc = w->visibleViewController()) who += std::string(vc->className()) + "/";
    }
    return who + "\"" + driver.screenTitle() + "\"";
}

namespace {

std::shared_ptr<TabBarController> tabsShown() {
    for (auto& w : Application::sharedApplication().windows())
        if (!w->isHidden())
            if (auto tabs = std::dynamic_pointer_cast<TabBarController>(w->rootViewController())) return tabs;
    return nullptr;
}

std::vector<std::string> textsOf(const std::string& outline) {
    std::vector<std::string> out;
    std::istringstream in(outline);
    std::string line;
    while (std::getline(in, line)) {
        // The text follows the frame; a mark in brackets (a label, a picture's name) is none.
        auto open = line.find(") \"");
        if (open != std::string::npos) open += 2;
        auto close = open == std::string::npos ? std::string::npos : line.find('"', open + 1);
        if (close != std::string::npos && close > open + 1) out.push_back(line.substr(open + 1, close - open - 1));
    }
    std::sort(out.begin(), out.end());
    return out;
}

struct Look {
    std::string key;
    std::string outline;
    std::vector<std::string> texts;
    std::size_t alerts = 0, sheets = 0;
    std::optional<std::size_t> tab;
};

Look look(const Driver& driver) {
    Look l;
    l.key = ScreenExplorer::screenKey(driver);
    l.outline = driver.outline();
    l.texts = textsOf(l.outline);
    l.alerts = AlertView::visibleAlerts().size();
    l.sheets = ActionSheet::visibleSheets().size();
    if (auto tabs = tabsShown()) l.tab = tabs->selectedIndex();
    return l;
}

std::string joined(const std::vector<std::string>& items, std::size_t most = 3) {
    std::string out;
    for (std::size_t i = 0; i < items.size() && i < most; ++i) out += (i ? ", \"" : "\"") + items[i] + "\"";
    if (items.size() > most) out += " and " + std::to_string(items.size() - most) + " more";
    return out;
}

std::vector<std::string> without(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<std::string> out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void settleScreens() {
    Driver::waitOutTransitions();
    Driver::settle();
}

// Before a tap the screen is at rest: the replies it waits for have come (a
// list reloaded on appearing), and what a tap before showed for a while (a
// toast) has gone, so that what this tap shows is told apart.
void restBeforeTap(Driver& driver, RequestWatch& sink) {
    driver.waitUntil([&] { return sink.idle(); }, 3);
    driver.wait(3);
    settleScreens();
}

bool sameScreen(const Look& a, const Look& b, bool restless) {
    return restless ? a.texts == b.texts : a.outline == b.outline;
}

std::shared_ptr<View> findNamed(const Driver& driver, const std::string& name) {
    for (auto& v : driver.findAll(takesTaps))
        if (nameOf(*v) == name && !driver.whyNotTappable(*v)) return v;
    return nullptr;
}

// Every view on the screen before a tap, by address, to tell what came with it.
using ViewsBefore = std::unordered_map<const View*, std::weak_ptr<View>>;

ViewsBefore viewsNow(const Driver& driver) {
    ViewsBefore out;
    for (auto& v : driver.findAll([](const View&) { return true; })) out.emplace(v.get(), v);
    return out;
}

bool wasThere(const ViewsBefore& before, const View* v) {
    auto it = before.find(v);
    return it != before.end() && it->second.lock().get() == v;
}

// A spot beside what a tap laid over the screen (a drop-down list), where a
// person taps to close it: on the page that was there before, outside every
// control, cell, field and bar, with a tap recogniser of the page under the
// finger that holds the view tapped (the page's own background tap).
std::optional<Point> besideWhatCame(const ViewsBefore& before, const View& tapped) {
    const Rect screen = Screen::mainScreen().bounds();
    for (double y = screen.y() + 5; y < screen.maxY(); y += 10)
        for (double x = screen.x() + 5; x < screen.maxX(); x += 10) {
            const Point at{x, y};
            auto w = Application::sharedApplication().windowForTouchAt(at);
            auto hit = w ? w->hitTestWithEvent(w->convertPointFromView(at, nullptr), nullptr) : nullptr;
            if (!hit || !wasThere(before, hit.get())) continue;
            bool plain = true, listens = false;
            for (const View* v = hit.get(); v && plain; v = v->superviewPointer()) {
                plain = !dynamic_cast<const Control*>(v) && !dynamic_cast<const TableViewCell*>(v) &&
                        !dynamic_cast<const CollectionViewCell*>(v) && !dynamic_cast<const TextField*>(v) &&
                        !dynamic_cast<const TextView*>(v) && !dynamic_cast<const TabBar*>(v) &&
                        !dynamic_cast<const NavigationBar*>(v);
                if (plain && !listens && (v == &tapped || tapped.isDescendantOfView(v)))
                    for (auto& g : v->gestureRecognizers())
                        if (dynamic_cast<const TapGestureRecognizer*>(g.get()) && g->isEnabled()) listens = true;
            }
            if (plain && listens) return at;
        }
    return std::nullopt;
}

// What a tap changed in place on its screen (a notice laid over it, a tick, a
// fold, a drop-down list) is undone as a person undoes it, so that the next
// one who comes finds the screen as it was: the close button that came with
// it, else, when the tap asked no server, the same view tapped again, else a
// tap beside what came. Says what was done, and that it was not undone.
std::string undoInPlace(Driver& driver, RequestWatch& sink, const std::string& name, const std::weak_ptr<View>& tapped,
                        const Look& before, const ViewsBefore& viewsBefore,
                        const std::vector<std::string>& closersBefore, bool requested, bool restless) {
    // What passes by itself (a toast) is no change to undo, nor the keyboard (put away after each tap).
    auto putAway = [] {
        for (auto& w : Application::sharedApplication().windows()) w->endEditing(true);
    };
    putAway();
    restBeforeTap(driver, sink);
    if (sameScreen(look(driver), before, restless)) return {};
    std::string how;
    auto undone = [&](const std::string& way) {
        how += (how.empty() ? "" : ", then ") + way;
        putAway();
        restBeforeTap(driver, sink);
        sink.take();
        return sameScreen(look(driver), before, restless);
    };
    for (auto& closer : closerNames(driver)) {
        if (std::find(closersBefore.begin(), closersBefore.end(), closer) != closersBefore.end()) continue;
        auto v = findNamed(driver, closer);
        if (v && driver.tap(v) && undone("closed by " + closer)) return "undone: " + how;
        break;
    }
    // The same view, by its name or, where the tap changed its title or picture (a toggle), as the view it is.
    auto again = [&]() -> std::shared_ptr<View> {
        if (auto v = findNamed(driver, name)) return v;
        auto v = tapped.lock();
        return v && takesTaps(*v) && !driver.whyNotTappable(*v) ? v : nullptr;
    };
    if (how.empty() && !requested)
        if (auto v = again(); v && driver.tap(v) && undone("tapped again")) return "undone: " + how;
    if (auto v = tapped.lock())
        if (auto at = besideWhatCame(viewsBefore, *v); at && driver.tapAt(*at) && undone("tapped beside it"))
            return "undone: " + how;
    return how.empty() ? "not undone" : "not undone: " + how;
}

}  // namespace

std::optional<ScreenExplorer::ContentTable> ScreenExplorer::readContentTable(const std::filesystem::path& file,
                                                                           std::string& why) {
    std::ifstream in(file);
    if (!in) {
        why = "cannot read " + file.string();
        return std::nullopt;
    }
    ContentTable table;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string name, word;
        if (!(words >> name)) continue;
        Content& content = table[name];
        bool any = false;
        while (words >> word) {
            any = true;
            if (word == "figure") content.figure = true;
            else if (word == "rows") content.rows = true;
            else any = false, words.setstate(std::ios::failbit);
        }
        if (!any) {
            why = file.string() + ":" + std::to_string(number) + ": a line is CLASS followed by figure, rows or both";
            return std::nullopt;
        }
    }
    return table;
}

std::vector<std::shared_ptr<ViewController>> ScreenExplorer::screensInView() {
    std::vector<std::shared_ptr<ViewController>> out;
    std::function<void(const std::shared_ptr<ViewController>&)> visit = [&](const std::shared_ptr<ViewController>& vc) {
        out.push_back(vc);
        if (auto presented = vc->presentedViewController()) visit(presented);
        if (auto front = vc->childViewControllerForVisibleContent()) {
            visit(front);
            return;
        }
        for (auto& child : vc->childViewControllers()) {
            if (!child->isViewLoaded() || !child->view()->window()) continue;
            bool hidden = false;
            for (auto v = child->view(); v && !hidden; v = v->superview()) hidden = v->isHidden();
            if (!hidden) visit(child);
        }
    };
    for (auto& w : Application::sharedApplication().windows())
        if (!w->isHidden())
            if (auto root = w->rootViewController()) visit(root);
    return out;
}

namespace {

// A number standing alone in a text: "12.50", "Lv:12", "-10.00MB"; not the 4 of "4G".
bool holdsFigure(const std::string& text) {
    static const std::regex figure(R"((^|[^0-9A-Za-z.])[0-9]+(\.[0-9]+)?($|[^0-9A-Za-z]|MB|KB|GB|M|元))");
    return std::regex_search(text, figure);
}

// What a screen's own views show that it must: the views that are not hidden, below `v`.
void contentBelow(const View& v, bool& figure, bool& rows) {
    if (v.isHidden()) return;
    if (!figure && holdsFigure(v.outlineText())) figure = true;
    if (auto table = dynamic_cast<const TableView*>(&v); table && !table->visibleCells().empty()) rows = true;
    if (auto grid = dynamic_cast<const CollectionView*>(&v); grid && !grid->visibleCells().empty()) rows = true;
    for (auto& sub : v.subviews()) contentBelow(*sub, figure, rows);
}

}  // namespace

std::vector<std::string> ScreenExplorer::missingContent(const ContentTable& table) {
    std::vector<std::string> out;
    for (auto& seen : contentInView(table))
        for (auto& line : seen.lacks) out.push_back(std::move(line));
    return out;
}

std::vector<ScreenExplorer::ScreenContent> ScreenExplorer::contentInView(const ContentTable& table) {
    std::vector<ScreenContent> out;
    for (auto& vc : screensInView()) {
        Content wanted;
        std::string named;
        for (auto& [name, content] : table)
            if (ClassRegistry::shared().isKindOfClass(*vc, name)) {
                wanted.figure |= content.figure;
                wanted.rows |= content.rows;
                if (named.empty()) named = name;
            }
        if ((!wanted.figure && !wanted.rows) || !vc->isViewLoaded()) continue;
        bool figure = false, rows = false;
        contentBelow(*vc->view(), figure, rows);
        const std::string who = named + " \"" + vc->title() + "\"";
        ScreenContent seen{vc, {}};
        if (wanted.figure && !figure) seen.lacks.push_back(who + " shows no figure");
        if (wanted.rows && !rows) seen.lacks.push_back(who + " shows no rows");
        out.push_back(std::move(seen));
    }
    return out;
}

void ScreenExplorer::checkContent() {
    if (content_.empty()) return;
    // Its replies first: a list that comes with a server's answer.
    auto& sink = RequestWatch::shared();
    driver_.waitUntil([&] { return sink.idle(); }, 3);
    driver_.wait(1);
    settleScreens();
    for (auto& line : missingContent(content_))
        if (checked_.insert(line).second) missing_.push_back(line);
}

bool ScreenExplorer::explore(std::vector<Tap>& taps, std::string& why) {
    auto* sink = &RequestWatch::shared();
    settleScreens();
    restBeforeTap(driver_, *sink);
    checkContent();
    const Look start = look(driver_);
    // A screen that changes by itself (a carousel, a clock) is compared by its texts only.
    driver_.wait(0.05);
    const bool restless = look(driver_).outline != start.outline;
    std::vector<std::string> names;
    for (auto& v : driver_.findAll(takesTaps)) {
        if (driver_.whyNotTappable(*v)) continue;
        if (skipped_.count(shownText(*v)) || isWayBack(*v)) continue;
        auto name = nameOf(*v);
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    for (auto& name : names) {
        // Found again by name: going back may have built the screen anew.
        auto all = driver_.findAll(takesTaps);
        auto it = std::find_if(all.begin(), all.end(), [&](auto& v) { return nameOf(*v) == name; });
        if (it == all.end()) {
            taps.push_back({name, "no longer shows", false});
            continue;
        }
        restBeforeTap(driver_, *sink);
        const Look before = look(driver_);
        const auto closersBefore = closerNames(driver_);
        const auto viewsBefore = viewsNow(driver_);
        const std::weak_ptr<View> tapped = *it;
        sink->take();
        if (!driver_.tap(*it)) {
            taps.push_back({name, "cannot be tapped: " + driver_.lastFailure(), false});
            continue;
        }
        std::vector<std::string> requests;
        auto changed = [&](bool screensOnly) {
            auto sent = sink->take();
            requests.insert(requests.end(), sent.begin(), sent.end());
            Look now = look(driver_);
            if (now.key != before.key || now.alerts != before.alerts || now.sheets != before.sheets || now.tab != before.tab)
                return true;
            if (screensOnly) return false;
            return !requests.empty() || now.texts != before.texts || (!restless && now.outline != before.outline);
        };
        // A tap that sent a request is given the time of its reply to open what it opens.
        if (driver_.waitUntil([&] { return changed(false); }, patience_) && !requests.empty())
            driver_.waitUntil([&] { return changed(true); }, patience_ * 3);
        settleScreens();
        changed(false);
        const Look after = look(driver_);
        std::string effect;
        if (after.alerts > before.alerts) {
            auto alert = AlertView::visibleAlerts().back();
            effect = "an alert \"" + alert->title() + (alert->message().empty() ? "" : " — " + alert->message()) + "\"";
        } else if (after.sheets > before.sheets) {
            auto& sheet = *ActionSheet::visibleSheets().back();
            std::vector<std::string> buttons;
            for (long i = 0; i < sheet.numberOfButtons(); ++i) buttons.push_back(sheet.buttonTitleAtIndex(i));
            effect = "a sheet \"" + sheet.title() + "\" of " + joined(buttons, 6);
        } else if (after.key != before.key) {
            effect = "opens " + after.key;
            const auto known = missing_.size();
            checkContent();
            for (auto i = known; i < missing_.size(); ++i) effect += " (" + missing_[i] + ")";
        } else if (after.tab != before.tab) {
            effect = "goes to tab " + std::to_string(after.tab.value_or(0) + 1);
        } else {
            auto came = without(after.texts, before.texts), went = without(before.texts, after.texts);
            if (!came.empty()) effect = "shows " + joined(came);
            if (!went.empty()) effect += std::string(effect.empty() ? "" : ", ") + "hides " + joined(went);
            if (effect.empty() && !restless && after.outline != before.outline) effect = "changes the view tree";
        }
        if (!requests.empty()) effect += std::string(effect.empty() ? "" : "; ") + "sends " + joined(requests);
        const bool nothing = effect.empty();
        if (!nothing && after.key == before.key && after.alerts == before.alerts && after.sheets == before.sheets &&
            after.tab == before.tab)
            if (auto undone = undoInPlace(driver_, *sink, name, tapped, before, viewsBefore, closersBefore,
                                          !requests.empty(), restless);
                !undone.empty())
                effect += " (" + undone + ")";
        taps.push_back({name, nothing ? "nothing" : effect, nothing});
        // Back to the screen: alerts answered by cancel, the keyboard put away, back, the tab it was on.
        // An alert that going back raised asks whether to leave (give up a payment): yes.
        bool wentBack = false;
        std::vector<std::string> closersBeforeBack;
        for (int step = 0; step < 8; ++step) {
            Look now = look(driver_);
            if (now.key == start.key && now.alerts <= start.alerts && now.sheets <= start.sheets && now.tab == start.tab)
                break;
            bool moved = false;
            if (now.alerts > start.alerts) {
                auto& alert = *AlertView::visibleAlerts().back();
                long index = alert.cancelButtonIndex() >= 0 ? alert.cancelButtonIndex() : 0;
                // Its yes is told by its words: an alert may give "确定" the cancel button's place.
                static const std::set<std::string> stay{"取消", "否", "继续", "cancel", "Cancel"};
                if (wentBack)
                    for (long i = 0; i < alert.numberOfButtons(); ++i)
                        if (!stay.count(alert.buttonTitleAtIndex(i))) {
                            index = i;
                            break;
                        }
                wentBack = false;
                moved = alert.numberOfButtons() > 0 && driver_.answerAlert(alert.buttonTitleAtIndex(index));
                // What the answer starts a moment later (a leave) is seen before the next look.
                if (moved) driver_.wait(0.5);
            } else if (now.sheets > start.sheets) {
                moved = driver_.answerAlert("取消");
            } else if (now.key != start.key) {
                for (auto& w : Application::sharedApplication().windows()) w->endEditing(true);
                // The same question drawn by the screen itself: its OK.
                if (wentBack)
                    for (auto& closer : closerNames(driver_))
                        if (closer.find(" \"确定\" ") != std::string::npos &&
                            std::find(closersBeforeBack.begin(), closersBeforeBack.end(), closer) == closersBeforeBack.end()) {
                            auto v = findNamed(driver_, closer);
                            moved = v && driver_.tap(v);
                            break;
                        }
                closersBeforeBack = closerNames(driver_);
                // The bar's back, else the page's own back button, else what closes a notice over it.
                if (!moved) moved = driver_.back();
                if (!moved)
                    if (auto v = wayBack(driver_)) moved = driver_.tap(v);
                if (!moved)
                    if (auto v = closer(driver_)) moved = driver_.tap(v);
                wentBack = moved;
            }
            if (!moved && now.tab != start.tab && start.tab) moved = driver_.tab(*start.tab);
            Log::system().debug("explore: on the way back to {} from {} ({} alerts, {} sheets): {}", start.key, now.key,
                                now.alerts, now.sheets, moved ? "moved" : "stuck: " + driver_.lastFailure());
            if (!moved) break;
            settleScreens();
        }
        for (auto& w : Application::sharedApplication().windows()) w->endEditing(true);
        settleScreens();
        Look now = look(driver_);
        if (now.key != start.key || now.alerts > start.alerts || now.sheets > start.sheets) {
            why = "after " + name + " the screen is " + now.key + ", and no way back leads to " + start.key;
            return false;
        }
    }
    return true;
}

}  // namespace platform
