#pragma once
// The simulated phone: boots an application delegate and takes a person's
// commands from standard input or a script, printing the screen's outline
// after each:
//   tap TEXT      tap the view showing TEXT (or with that accessibility label)
//   type TEXT     type into the field being edited
//   back          the back button of the navigation stack shown
//   tab N         the Nth tab, counted from 1
//   screen        print the outline
//   shot FILE.png write the screen as a PNG
//   wait SECONDS  let the loop clock run (timers fire)
//   quit
// Empty lines and lines starting with '#' are skipped.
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
    // Boots, then reads commands until the end of `in` or "quit". Returns the
    // number of commands that failed.
    int run(std::istream& in, std::ostream& out);
    Driver& driver() { return driver_; }

    // The program's main: `--script FILE` reads the commands from FILE,
    // otherwise from standard input. Exit code 0 when every command worked.
    static int main(int argc, char** argv, const std::function<std::shared_ptr<ApplicationDelegate>()>& makeDelegate);

private:
    std::shared_ptr<ApplicationDelegate> delegate_;
    Driver driver_;
    bool booted_ = false;
    int failures_ = 0;
};

}  // namespace platform
