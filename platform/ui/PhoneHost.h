#pragma once
// The simulated phone: boots an application delegate and takes a person's
// commands from standard input or a script:
//   tap TEXT         tap the view showing TEXT (or with that accessibility
//                    label); fails, saying why, when it is hidden, covered or
//                    out of sight
//   type TEXT        type into the field being edited
//   back             the back button of the navigation stack shown
//   tab N            the Nth tab, counted from 1
//   scroll down|up   move the content of the scroll view in front by most of its height
//   push JSON        a person taps a push notification carrying JSON
//   screen           print the screen's outline
//   shot FILE.png    write the screen as a PNG (into a folder that exists)
//   wait SECONDS     move the phone's clock on at once: timers and animations
//                    fire, no real time passes
//   waitfor TEXT     run in real time, up to 10 s, until TEXT shows (a reply
//                    from a server, say)
//   quit
// Empty lines and lines starting with '#' are skipped. Between commands typed
// by a person the phone keeps running: replies arrive, timers fire.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"

namespace platform {

class PhoneHost {
public:
    explicit PhoneHost(std::shared_ptr<ApplicationDelegate> delegate);

    // Launches the application and settles the first screen.
    void boot();
    // Runs one command; false once the command was "quit".
    bool execute(const std::string& line, std::ostream& out);
    // Boots, then reads commands until the end of `in` or "quit", one after
    // another (a script). Returns the number of commands that failed.
    int run(std::istream& in, std::ostream& out);
    // The same for a person at standard input: the loop runs while the next
    // line is awaited.
    int runInteractive(std::ostream& out);
    // Options of the launch (a push that started the application); before boot.
    void setLaunchOptions(Value options) { launchOptions_ = std::move(options); }
    // How long "waitfor" waits, in real seconds (10).
    void setWaitForSeconds(double s) { waitForSeconds_ = s; }
    Driver& driver() { return driver_; }

    // The program's main: `--script FILE` reads the commands from FILE (a
    // path from the working directory), otherwise from standard input. Exit
    // code 0 when every command worked.
    static int main(int argc, char** argv, const std::function<std::shared_ptr<ApplicationDelegate>()>& makeDelegate);

private:
    std::shared_ptr<ApplicationDelegate> delegate_;
    Driver driver_;
    Value launchOptions_;
    bool booted_ = false;
    bool echo_ = true;
    double waitForSeconds_ = 10;
    int failures_ = 0;
};

}  // namespace platform
