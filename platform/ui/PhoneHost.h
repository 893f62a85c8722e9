#pragma once
// The simulated phone: boots an application delegate and takes a person's
// commands from standard input or a script:
//   tap TEXT         tap the view showing TEXT (or with that accessibility
//                    label, or a text field with that placeholder); fails,
//                    saying why, when it is hidden, covered or out of sight
//   tapat X Y        tap at a point of the screen (points from the top left)
//   drag X1 Y1 X2 Y2 a finger down at one point, moved to the other, lifted
//   swipe WAY [TEXT] left, right, up or down across the view showing TEXT
//                    (else the scroll view in front, else the screen)
//   pick TEXT        turn the wheel in front that has a row showing TEXT
//                    to that row, as a finger does
//   type TEXT        type into the field being edited
//   clear            empty the field being edited
//   back             the back button of the navigation stack shown; refused
//                    while an alert covers the bar
//   tab N            the Nth tab, counted from 1
//   scroll down|up   move the content of the scroll view in front by most of its height
//   push JSON        a person taps a push notification carrying JSON
//   screen           print the screen's outline
//   shot FILE.png    write the screen as a PNG (into a folder that exists)
//   wait SECONDS     move the phone's clock on at once: timers and animations
//                    fire, no real time passes
//   waitfor TEXT     run in real time, up to 10 s, until TEXT shows (a reply
//                    from a server, say); a text inside a longer one counts
//   expect TEXT      fails unless TEXT shows now (inside a longer text too)
//   expectnot TEXT   fails when it does
//   expectempty      fails unless a screen in view that the content table
//                    (--content) names lacks its figure or rows (a refusal,
//                    a record with none): that screen is then not held to the
//                    table (--content-checks); without a table it checks nothing
//   title TEXT       fails unless the screen in front has that title
//   include FILE     runs the commands of FILE (beside the script)
//   values N=V...    a row of a table of values, for whom its first value
//                    names: taken when that name has no value yet or the
//                    row's; ${N} in a command is its value (also --set N=V)
//   explore [T|T...] taps in turn each button, cell and tappable view that
//                    shows, says what each did (a screen, an alert, texts,
//                    requests or nothing) and goes back before the next; the
//                    views showing the texts named are left untapped; a
//                    screen explored before is not explored again; with a
//                    content table (--content), a screen it names that shows
//                    no figure or no rows fails it
//   idle             run in real time until no request is under way (up to
//                    the waitfor time-out); fails when a loading view still shows
//   retry            with --fault-checks: the retry of the first step failed
//                    under a fault, when the screen offered none in place
//   quit
// Empty lines and lines starting with '#' are skipped. Between commands typed
// by a person the phone keeps running: replies arrive, timers fire.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "platform/ui/ScreenExplorer.h"

namespace platform {

class PhoneHost {
public:
    explicit PhoneHost(std::shared_ptr<ApplicationDelegate> delegate);
    ~PhoneHost();

    // Launches the application and settles the first screen.
    void boot();
    // The program ends: the application hears that it terminates (once booted).
    void shutDown();
    // Runs one command; false once the command was "quit".
    bool execute(const std::string& line, std::ostream& out);
    // Boots, then reads commands until the end of `in` or "quit", one after
    // another (a script). Returns the number of commands that failed.
    int run(std::istream& in, std::ostream& out);
    // The same for a person at standard input: the loop runs while the next
    // line is awaited.
    int runInteractive(std::ostream& out);
    // A journey stops at its first failed command and prints the screen.
    void setStopOnFailure(bool stop) { stopOnFailure_ = stop; }
    // After this many failed commands (0: never) the session skips what follows
    // up to a "finally" line: the steps after it (a way back) run whatever failed.
    void setGiveUpAfter(int failures) { giveUpAfter_ = failures; }
    // The checks of a session under a sandbox fault: at the first step that
    // fails while a fault is in place, the user must have been told something
    // on that screen or on the way to it (an alert, a toast, a failure text),
    // and no loading view may be left once no request is under way. Then,
    // with the fault cleared, the user's retry must work: where the screen
    // offers one (an alert's retry button, a retry button, a pull to
    // refresh), there and then, the failed step done again, and the fault
    // comes back; else by the way back, at the command "retry", the steps
    // since the fault came on up to the failed one done again, on the tab
    // they set out from. Each finding is a line "fault-check: error: ...",
    // counted apart from the failed steps.
    void setFaultChecks(bool on) { faultChecks_ = on; }
    int faultProblems() const { return faultProblems_; }
    // Where a picture of every screen passed goes (none when empty).
    void setShotsFolder(std::filesystem::path folder) { shotsFolder_ = std::move(folder); }
    // Where the names of the screen classes shown go, each once, as they
    // first show (none when empty): those in view after each command, and
    // any screen that appeared meanwhile.
    void setScreensFile(std::filesystem::path file);
    // Every screen passed gets its layout checked; each problem counts as a failure.
    void setLayoutCheck(bool on) { looks_ = on; }
    // The folder that relative `include` files are read from.
    void setScriptFolder(std::filesystem::path folder) { folders_ = {std::move(folder)}; }
    // How long "waitfor" waits, in real seconds (10).
    void setWaitForSeconds(double s) { waitForSeconds_ = s; }
    // ${NAME} in the commands becomes VALUE.
    void setValue(const std::string& name, std::string value) { values_[name] = std::move(value); }
    // The table of what screens must show, which explore checks (ScreenExplorer::readContentTable).
    bool setContentTable(const std::filesystem::path& file, std::string& why);
    // Every screen passed that the content table names must show what it
    // says at some time while it is in view (its replies may come after the
    // command that opened it); each one that never did counts as a failure,
    // said at the end as a line "content: missing: ...".
    void setContentChecks(bool on) { contentChecks_ = on; }
    Driver& driver() { return driver_; }

    // The program's main: `--script FILE` reads the commands from FILE (a
    // path from the working directory), otherwise from standard input. Exit
    // code 0 when every command worked.
    static int main(int argc, char** argv, const std::function<std::shared_ptr<ApplicationDelegate>()>& makeDelegate);

    // A command of a layer built on this one (the phone's own apps, outside the
    // application), named by its first word: given the rest of the line, it
    // answers why it failed, or nothing.
    using Command = std::function<std::optional<std::string>(const std::string& arg)>;
    static void addCommand(const std::string& name, Command command);
    static const Command* addedCommand(const std::string& name);

private:
    bool runLines(std::istream& in, std::ostream& out);
    bool swipeScreen(Driver::Direction way);
    // The line with each ${NAME} replaced; `unknown` names the first without a value.
    std::string expandValues(const std::string& line, std::string& unknown) const;
    // The failure, if any; `said`, what the sandbox told of what it did (a line, or empty).
    std::optional<std::string> sandboxCommand(const std::string& command, std::string* said = nullptr);
    void onNewScreen(std::ostream& out);
    void recordScreens();
    // `step`: the command after which the screens are looked at.
    void noteContent(const std::string& step);
    void reportContent(std::ostream& out);
    void noteScreens(const std::vector<std::string>& names);
    const void* frontScreen() const;
    bool frontIsRoot() const;
    // The tab shown in front, from 0; none outside a tab shell.
    std::optional<std::size_t> frontTab() const;
    bool loadingShows() const;
    // Waits up to `patience` real seconds for the requests under way to end;
    // then says what shows as a loading view, if one does with none under way.
    std::optional<std::string> loadingLeft(double patience);
    // No request under way and none begun for kQuietBeforeRestart seconds, within `patience`.
    bool quietBeforeRestart(double patience);
    static constexpr double kQuietBeforeRestart = 0.3;
    void checkFault(const std::string& failed, std::ostream& out);
    // The retry the screen in front offers: nothing when it offers none;
    // else nothing inside when it worked, or why not. `how` says what it did.
    std::optional<std::optional<std::string>> retryInPlace(std::string& how);
    // Does the steps again, quietly: only the last must work (what was done
    // once, a guide, may not come again), then no loading view may be left
    // nor a request fail.
    std::optional<std::string> redo(const std::vector<std::string>& steps);
    void retryByTheWayBack(std::ostream& out);
    // Back (answering what asks whether to leave with yes) until `screen` is in front.
    void backTo(const void* screen);

    std::shared_ptr<ApplicationDelegate> delegate_;
    std::vector<std::filesystem::path> folders_;  // of the scripts being read, innermost last
    std::filesystem::path shotsFolder_;
    std::string lastShot_;
    std::filesystem::path screensFile_;
    std::set<std::string> screensShown_;
    std::set<std::string> explored_;  // the screens "explore" tapped through
    std::map<std::string, std::string> values_;
    ScreenExplorer::ContentTable contentTable_;
    int shots_ = 0;
    bool looks_ = false;
    int looksProblems_ = 0;
    bool contentChecks_ = false;
    int contentProblems_ = 0;
    // Each screen named by the content table that was in view: whether it
    // ever showed its content, else what it lacked when last looked at.
    struct ContentSeen {
        std::weak_ptr<ViewController> screen;
        std::vector<std::string> lacks;
        bool shown = false;
        std::string from, to;  // the steps it was first and last looked at after
    };
    std::vector<ContentSeen> contentSeen_;
    ContentSeen& contentSeenOf(const std::shared_ptr<ViewController>& screen, const std::string& step);
    bool stopOnFailure_ = false;
    Driver driver_;
    bool booted_ = false;
    bool echo_ = true;
    double waitForSeconds_ = 10;
    int failures_ = 0;
    int giveUpAfter_ = 0;
    bool gaveUp_ = false;
    bool finally_ = false;
    // The checks under a fault.
    struct Step {
        std::string line;
        const void* before;   // the screen in front when it began
        const void* after;
        std::size_t notices;  // what the user had been told when it began
        bool fromRoot;        // it began on the first screen of a tab (or one without a stack)
        std::optional<std::size_t> tab;  // the tab it began on
    };
    // Where the steps taken on the screen in front begin; `opened` when the
    // first of them opened it.
    std::size_t screenSteps(bool& opened) const;
    bool faultChecks_ = false;
    bool faultChecked_ = false;
    bool retrying_ = false;
    std::vector<Step> retrySteps_;  // the steps "retry" does again
    int faultProblems_ = 0;
    std::optional<std::string> fault_;  // "STAND-IN KIND" while one is in place
    bool faultSignsOut_ = false;        // the sandbox said it ends the user's session
    std::size_t faultNotices_ = 0;      // what the user had been told when it came
    std::size_t toldAtStepStart_ = 0;  // Notices::count() when the last step began
    std::vector<Step> steps_;           // the user's steps since
};

}  // namespace platform
