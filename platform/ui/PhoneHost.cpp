#include "platform/ui/PhoneHost.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/ui/Window.h"

namespace platform {
namespace {
std::string trim(const std::string& s) {
    auto a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    auto b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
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

bool PhoneHost::execute(const std::string& raw, std::ostream& out) {
    boot();
    std::string line = trim(raw);
    if (line.empty() || line[0] == '#') return true;
    auto space = line.find(' ');
    std::string cmd = line.substr(0, space);
    std::string arg = space == std::string::npos ? std::string() : trim(line.substr(space + 1));
    out << "$ " << line << "\n";
    auto fail = [&](const std::string& why) {
        ++failures_;
        out << "error: " << why << "\n";
    };
    bool printOutline = true;
    if (cmd == "quit" || cmd == "exit") {
        return false;
    } else if (cmd == "tap") {
        if (arg.empty()) fail("tap needs the text of a view");
        else if (!driver_.tapText(arg)) fail("nothing on the screen shows \"" + arg + "\"");
    } else if (cmd == "type") {
        if (!driver_.type(arg)) fail("no text field is being edited");
    } else if (cmd == "back") {
        if (!driver_.back()) fail("there is no screen to go back from");
    } else if (cmd == "tab") {
        char* end = nullptr;
        long n = std::strtol(arg.c_str(), &end, 10);
        if (arg.empty() || *end != '\0' || n < 1) fail("tab needs a number from 1");
        else if (!driver_.tab(static_cast<std::size_t>(n - 1))) fail("there is no tab " + arg);
    } else if (cmd == "screen") {
    } else if (cmd == "shot") {
        if (arg.empty()) fail("shot needs a file name");
        else if (!driver_.screenshot(arg)) fail("could not write " + arg);
        else out << "wrote " << arg << "\n";
    } else if (cmd == "wait") {
        char* end = nullptr;
        double s = std::strtod(arg.c_str(), &end);
        if (arg.empty() || *end != '\0' || s < 0 || s > 3600) fail("wait needs seconds (0 to 3600)");
        else driver_.wait(s);
    } else {
        fail("unknown command \"" + cmd + "\" (tap, type, back, tab, screen, shot, wait, quit)");
        printOutline = false;
    }
    if (printOutline) out << driver_.outline();
    out << "\n";
    out.flush();
    return true;
}

int PhoneHost::run(std::istream& in, std::ostream& out) {
    boot();
    out << driver_.outline() << "\n";
    std::string line;
    while (std::getline(in, line))
        if (!execute(line, out)) break;
    return failures_;
}

int PhoneHost::main(int argc, char** argv, const std::function<std::shared_ptr<ApplicationDelegate>()>& makeDelegate) {
    std::string script;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--script" && i + 1 < argc) {
            script = argv[++i];
        } else if (a == "--help" || a == "-h") {
            std::cout << "usage: " << argv[0] << " [--script FILE]\n"
                      << "commands: tap TEXT, type TEXT, back, tab N, screen, shot FILE.png, wait SECONDS, quit\n";
            return 0;
        } else {
            std::cerr << "unknown argument: " << a << "\n";
            return 2;
        }
    }
    PhoneHost host(makeDelegate());
    if (script.empty()) return host.run(std::cin, std::cout) == 0 ? 0 : 1;
    std::ifstream in(script);
    if (!in) {
        std::cerr << "cannot read " << script << "\n";
        return 2;
    }
    return host.run(in, std::cout) == 0 ? 0 : 1;
}

}  // namespace platform
