#include "platform/ui/PhoneHost.h"

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {
std::string trim(const std::string& s) {
    auto a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    auto b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

const char* kCommands = "tap TEXT, type TEXT, back, tab N, scroll down|up, push JSON, screen, shot FILE.png, "
                        "wait SECONDS, waitfor TEXT, quit";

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
    app.launchWithOptions(launchOptions_);
    driver_.settle();
}

bool PhoneHost::execute(const std::string& raw, std::ostream& out) {
    boot();
    std::string line = trim(raw);
    if (line.empty() || line[0] == '#') return true;
    auto space = line.find(' ');
    std::string cmd = line.substr(0, space);
    std::string arg = space == std::string::npos ? std::string() : trim(line.substr(space + 1));
    if (echo_) out << "$ " << line << "\n";
    auto fail = [&](const std::string& why) {
        ++failures_;
        out << "error: " << why << "\n";
    };
    if (cmd == "quit" || cmd == "exit") {
        return false;
    } else if (cmd == "tap") {
        if (arg.empty()) fail("tap needs the text of a view");
        else if (!driver_.tapText(arg)) fail(driver_.lastFailure());
    } else if (cmd == "type") {
        if (!driver_.type(arg)) fail("no text field is being edited");
    } else if (cmd == "back") {
        if (!driver_.back()) fail("there is no screen to go back from");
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
    } else if (cmd == "screen") {
        out << driver_.outline();
    } else if (cmd == "shot") {
        std::filesystem::path file = arg;
        std::error_code ec;
        auto folder = file.parent_path();
        if (arg.empty()) fail("shot needs a file name");
        else if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) fail("there is no folder " + folder.string());
        else if (!driver_.screenshot(file)) fail("could not write " + arg);
        else out << "wrote " << arg << "\n";
    } else if (cmd == "wait") {
        char* end = nullptr;
        double s = std::strtod(arg.c_str(), &end);
        if (arg.empty() || *end != '\0' || s < 0 || s > 3600) fail("wait needs seconds (0 to 3600)");
        else driver_.wait(s);
    } else if (cmd == "waitfor") {
        if (arg.empty()) fail("waitfor needs the text to wait for");
        else if (!driver_.waitForText(arg, waitForSeconds_)) {
            std::ostringstream s;
            s << "\"" << arg << "\" did not show within " << waitForSeconds_ << " s";
            fail(s.str());
        }
    } else {
        fail("unknown command \"" + cmd + "\" (" + kCommands + ")");
    }
    out.flush();
    return true;
}

int PhoneHost::run(std::istream& in, std::ostream& out) {
    boot();
    std::string line;
    while (std::getline(in, line)) {
        if (!execute(line, out)) break;
        // What came due meanwhile runs before the next command.
        RunLoop::main().runOnce();
    }
    return failures_;
}

int PhoneHost::runInteractive(std::ostream& out) {
    boot();
    echo_ = false;
    out << "The phone is on. Commands: " << kCommands << "; \"screen\" shows what it shows.\n";
    out.flush();
    // Standard input is read on a thread of its own, so the loop runs while a
    // person thinks. The thread may outlive the host (blocked in a read).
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

int PhoneHost::main(int argc, char** argv, const std::function<std::shared_ptr<ApplicationDelegate>()>& makeDelegate) {
    std::string script;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--script" && i + 1 < argc) {
            script = argv[++i];
        } else if (a == "--help" || a == "-h") {
            std::cout << "usage: " << argv[0] << " [--script FILE]\n"
                      << "commands: " << kCommands << "\n";
            return 0;
        } else {
            std::cerr << "unknown argument: " << a << "\n";
            return 2;
        }
    }
    PhoneHost host(makeDelegate());
    if (script.empty()) return host.runInteractive(std::cout) == 0 ? 0 : 1;
    std::ifstream in(script);
    if (!in) {
        std::cerr << "cannot read " << script << "\n";
        return 2;
    }
    return host.run(in, std::cout) == 0 ? 0 : 1;
}

}  // namespace platform
