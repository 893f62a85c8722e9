#pragma once
// Taps in turn each button, cell and tappable view that shows on the screen in
// front, notes what the tap did (another screen or title, an alert or sheet,
// texts that came or went, a change of the view tree, requests sent, or
// nothing a person could see), and goes back to the screen (the alert's cancel
// button, back, the tab it was on) before the next: it finds the dead ends.
// Given a table of what screens must show (a figure, rows of a list), it also
// finds the screens that show none of it: the screen it starts on and each
// one a tap opens, looked at once their replies have come.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

class Driver;
class ViewController;

class ScreenExplorer {
public:
    struct Tap {
        std::string what;    // the view tapped: its class, text and frame
        std::string effect;  // what the tap did, said for a person
        bool nothing = false;  // no effect a person would see
    };

    // What a screen class must show once its replies have come.
    struct Content {
        bool figure = false;  // a number standing alone in a text ("12.50", "Lv:12"; not "4G")
        bool rows = false;    // a row of a list (a table's or a collection's cell)
    };
    // By registered class name (a class derived from a named one counts as it).
    using ContentTable = std::map<std::string, Content>;
    // A table file: lines "CLASS figure|rows..."; "#" begins a comment.
    // Nothing (and `why`) when a line names something else.
    static std::optional<ContentTable> readContentTable(const std::filesystem::path& file, std::string& why);
    // What the screens in view lack of what `table` says they show, one line
    // each ("CLASS \"TITLE\" shows no figure").
    static std::vector<std::string> missingContent(const ContentTable& table);
    // Each screen in view that `table` names, with what it lacks (nothing: it shows it all).
    struct ScreenContent {
        std::shared_ptr<ViewController> screen;
        std::vector<std::string> lacks;
    };
    static std::vector<ScreenContent> contentInView(const ContentTable& table);
    // The screens in view: the one in front of each window, what it
    // presents, and the child screens whose views show inside it.
    static std::vector<std::shared_ptr<ViewController>> screensInView();

    explicit ScreenExplorer(Driver& driver) : driver_(driver) {}
    // How long, in real seconds, a tap's effect is waited for (a server's reply).
    void setPatience(double seconds) { patience_ = seconds; }
    // Views showing one of these texts are left untapped (a sign-out, say).
    void setSkipped(std::set<std::string> texts) { skipped_ = std::move(texts); }
    void setContentTable(ContentTable table) { content_ = std::move(table); }
    // After explore: the screens met that lacked what the table says they show.
    const std::vector<std::string>& missing() const { return missing_; }
    // Taps what shows; false (with `why`) when a tap led where no back
    // returns from: the views after it are not tapped.
    bool explore(std::vector<Tap>& taps, std::string& why);
    // The screens in front of each window and the title: what a tap that
    // opens something changes, and what going back restores.
    static std::string screenKey(const Driver& driver);

private:
    Driver& driver_;
    double patience_ = 0.6;
    std::set<std::string> skipped_;
    ContentTable content_;
    std::vector<std::string> missing_;
    // Notes what the screens in view lack, each screen once, once their replies have come.
    void checkContent();
    std::set<std::string> checked_;
};

}  // namespace platform
