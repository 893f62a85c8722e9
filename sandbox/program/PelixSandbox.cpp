// pelix-sandbox: serves every registered stand-in on loopback until Ctrl-C or
// SIGTERM, printing where each one listens, the CA file to trust and the
// application settings that point at them. PELIX_SANDBOX_FREE_PORTS=1 (the
// setting sandbox.free_ports) gives every stand-in a free port.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <csignal>
#include <cstdio>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <pthread.h>
#include <unistd.h>

#include "platform/foundation/Settings.h"
#include "sandbox/OrderBook.h"
#include "sandbox/aas/LoginServerStandIn.h"
#include "sandbox/SampleSubscribers.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/StandInRegistry.h"
#include "platform/foundation/XmlLibrary.h"

namespace {

void usage() {
    std::cout << "usage: pelix-sandbox [--list] [--subscribers] [--only NAME]... [--ca-dir DIR] [--fault NAME=KIND]...\n"
                 "  --list             print the stand-ins and exit\n"
                 "  --subscribers      print the sample subscribers (sandbox/fixtures/subscribers.json) and exit\n"
                 "  --only NAME        serve only this stand-in (repeatable)\n"
                 "  --ca-dir DIR       write the test CA certificate (ca.pem) here\n"
                 "  --fault NAME=KIND  the stand-in NAME fails every request (repeatable; also the\n"
                 "                     setting sandbox.faults): "
              << sandbox::faultNamesText()
              << "\n"
                 "  --control DIR      run the commands written as DIR/*.cmd files (\"fault NAME KIND\",\n"
                 "                     KIND none to clear; \"restart\"; \"relaunch\", this process ending and a\n"
                 "                     new one starting in its place; \"NAME WORDS...\", a command of the\n"
                 "                     stand-in NAME's own, such as \"wallet scan NUMBER AMOUNT\"), removing each,\n"
                 "                     with FILE.error when one fails and FILE.said \"signs-out\" when\n"
                 "                     the fault put in place ends the user's session\n";
}

// "NAME=KIND[,NAME=KIND...]" into `faults`; false (with the reason) for a malformed one.
bool readFaults(const std::string& text, std::map<std::string, sandbox::Fault>& faults, std::string& error) {
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(start, end - start);
        start = end + 1;
        if (item.empty()) continue;
        const auto eq = item.find('=');
        auto fault = eq == std::string::npos ? std::nullopt : sandbox::faultNamed(item.substr(eq + 1));
        if (eq == 0 || !fault) {
            error = "a fault is NAME=KIND with KIND one of " + sandbox::faultNamesText() + ": " + item;
            return false;
        }
        faults[item.substr(0, eq)] = *fault;
    }
    return true;
}

// The stand-ins served, and how each one starts: on its port of before once
// it has run, so that a restart keeps every address the application knows.
struct Sandbox {
    std::vector<sandbox::StandInEntry> entries;
    std::map<std::string, sandbox::Fault> faults;  // from the start (the command line, the setting)
    std::vector<std::unique_ptr<sandbox::StandInServer>> servers;
    std::vector<std::unique_ptr<sandbox::StandInService>> services;
    // The running stand-ins, by name, for the commands of the control folder.
    std::map<std::string, sandbox::StandInServer*> runningServers;
    std::map<std::string, sandbox::StandInService*> runningServices;
    std::map<std::string, int> ports;
    std::map<std::string, std::size_t> served;  // requests served before the last restart
    // Application settings that point at the stand-ins, as "setting KEY VALUE" lines.
    std::vector<std::pair<std::string, std::string>> settings;

    // Starts every stand-in, printing where each listens; throws naming the one that cannot.
    void start();
    void stop();
    // As the services restart: what the stand-ins hold in memory is gone,
    // what they keep in files (the order book, the contacts service's
    // registered devices) and their keys and certificates stay, and each
    // listens where it did.
    void restart();
};

int portOf(const std::string& origin) {
    const auto colon = origin.rfind(':');
    return colon == std::string::npos ? 0 : std::atoi(origin.c_str() + colon + 1);
}

void Sandbox::start() {
    const bool again = !ports.empty();
    for (const auto& e : entries) {
        try {
            const int port = again ? ports[e.name] : e.port();
            std::string origin;
            auto fault = faults.find(e.name);
            const auto faultOf = fault == faults.end() ? sandbox::Fault::None : fault->second;
            // On a restart the port this stand-in gave up may be held for a
            // moment as the local end of some other program's connection:
            // wait for it, as a service that restarts in place would.
            const auto patience = std::chrono::milliseconds(again ? 20000 : 0);
            auto startOne = [&](const auto& create) {
                return sandbox::startWaitingForThePort([&] {
                    auto made = create(port);
                    made->setFault(faultOf);
                    made->start();
                    return made;
                }, patience);
            };
            if (e.createService) {
                auto service = startOne(e.createService);
                origin = service->address();
                runningServices[e.name] = service.get();
                services.push_back(std::move(service));
            } else {
                auto server = startOne(e.create);
                origin = server->baseUrl();
                runningServers[e.name] = server.get();
                if (!again)
                    for (auto& setting : server->ownAppSettings()) settings.push_back(std::move(setting));
                servers.push_back(std::move(server));
            }
            ports[e.name] = portOf(origin);
            sandbox::StandInRegistry::shared().setOrigin(e.name, origin);
            std::cout << e.name << " " << origin << std::endl;
            if (faultOf != sandbox::Fault::None)
                std::cout << "fault " << e.name << " " << sandbox::faultName(faultOf) << std::endl;
            if (!again)
                for (const auto& setting : e.appSettings)
                    settings.emplace_back(setting.key, sandbox::settingValue(setting.form, origin));
        } catch (const std::exception& error) {
            throw std::runtime_error("the " + e.name + " stand-in " + error.what());
        }
    }
}

void Sandbox::stop() {
    for (auto& server : servers) server->stop();
    for (auto& service : services) service->stop();
}

void Sandbox::restart() {
    // Each server's port is held from its stop to its start again: another
    // sandbox looking for a free port meanwhile would take it for good.
    std::vector<std::unique_ptr<sandbox::PortHold>> held;
    for (auto& server : servers) {
        const std::string host = server->host();
        const int port = server->port();
        server->stop();
        held.push_back(std::make_unique<sandbox::PortHold>(host, port));
    }
    stop();
    for (const auto& [name, server] : runningServers) served[name] += server->requestCount();
    runningServers.clear();
    runningServices.clear();
    servers.clear();
    services.clear();
    sandbox::OrderBook::shared().reload();
    sandbox::LoginServerState::shared()->reloadTokens();
    start();
    held.clear();
    std::cout << "restarted" << std::endl;
}

// The program's own arguments, for a relaunch.
char** programArguments = nullptr;
// Names the command file of the relaunch that started this process: it goes once the stand-ins listen.
constexpr const char* kRelaunchedBy = "PELIX_SANDBOX_RELAUNCHED_BY";

// The environment variable that overrides a setting.
std::string environmentNameOf(const std::string& key) {
    std::string name = "PELIX_";
    for (char c : key) name += c == '.' || c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// As the services' machines restart them: this process ends, and a new one
// takes its place (the same program, arguments and process id), with nothing
// of what the old one held in memory, only what the stand-ins keep in files.
// Each stand-in of a port setting listens where it did. Returns only when the
// new program could not be started, after starting the stand-ins again here.
std::string relaunch(Sandbox& running, const std::filesystem::path& command) {
    for (const auto& e : running.entries)
        if (!e.portSetting.empty() && running.ports.count(e.name))
            ::setenv(environmentNameOf(e.portSetting).c_str(), std::to_string(running.ports[e.name]).c_str(), 1);
    ::setenv(environmentNameOf("sandbox.free_ports").c_str(), "0", 1);
    ::setenv(kRelaunchedBy, command.c_str(), 1);
    // The service's certificates outlast it, as a real one's do.
    try {
        ::setenv(sandbox::SandboxCertificates::kHandOver, sandbox::SandboxCertificates::shared().handOver().c_str(), 1);
    } catch (const std::exception& e) {
        return std::string("the certificates cannot be handed over: ") + e.what();
    }
    running.stop();
    std::cout << "relaunching" << std::endl;
    ::execv("/proc/self/exe", programArguments);
    const std::string why = std::string("the new process cannot start: ") + std::strerror(errno);
    ::unsetenv(kRelaunchedBy);
    ::unsetenv(sandbox::SandboxCertificates::kHandOver);
    running.restart();
    return why;
}

// One command of the control folder; the reason when it fails.
std::optional<std::string> runCommand(const std::string& line, Sandbox& running, const std::filesystem::path& file) {
    std::istringstream words(line);
    std::string verb, name, kind, extra;
    words >> verb >> name >> kind >> extra;
    if (verb == "relaunch" && name.empty()) return relaunch(running, file);
    if (verb == "restart" && name.empty()) {
        try {
            running.restart();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::nullopt;
    }
    // A command of a stand-in's own: its name, then its words.
    if (auto own = running.runningServers.find(verb); own != running.runningServers.end()) {
        std::vector<std::string> rest;
        std::istringstream all(line);
        for (std::string word; all >> word;) rest.push_back(word);
        rest.erase(rest.begin());
        if (auto why = own->second->command(rest)) return "the " + verb + " stand-in " + *why;
        std::cout << line << std::endl;
        return std::nullopt;
    }
    if (verb != "fault" || name.empty() || kind.empty() || !extra.empty())
        return "the sandbox takes \"fault NAME KIND\", \"restart\" and a stand-in's own \"NAME WORDS...\"";
    auto fault = sandbox::faultNamed(kind);
    if (!fault) return "no fault " + kind + " (" + sandbox::faultNamesText() + " or none)";
    try {
        if (auto it = running.runningServers.find(name); it != running.runningServers.end())
            it->second->setFault(*fault);
        else if (auto sit = running.runningServices.find(name); sit != running.runningServices.end())
            sit->second->setFault(*fault);
        else
            return "no stand-in named " + name + " runs here";
    } catch (const std::exception& e) {
        return "the " + name + " stand-in " + e.what();
    }
    std::cout << "fault " << name << " " << kind << std::endl;
    // What a session under test must know of the fault, before the command is seen taken.
    if (sandbox::faultSignsOut(*fault)) std::ofstream(file.string() + ".said") << "signs-out\n";
    return std::nullopt;
}

// Held while a command runs; `controlEnded` once the stand-ins begin to stop.
std::mutex controlMutex;
bool controlEnded = false;

// Looks for commands every 20 ms until the stand-ins stop.
void watchControlFolder(std::filesystem::path folder, Sandbox& running) {
    namespace fs = std::filesystem;
    for (;;) {
        std::unique_lock lock(controlMutex);
        if (controlEnded) return;
        std::vector<fs::path> commands;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.path().extension() == ".cmd") commands.push_back(entry.path());
        std::sort(commands.begin(), commands.end());
        for (const auto& file : commands) {
            std::string line;
            {
                std::ifstream in(file);
                std::getline(in, line);
            }
            if (auto why = runCommand(line, running, file)) {
                std::ofstream(file.string() + ".error") << *why << "\n";
                std::cerr << "pelix-sandbox: " << *why << "\n";
            }
            fs::remove(file, ec);
        }
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace

int main(int argc, char** argv) {
    programArguments = argv;
    platform::prepareXmlLibrary();  // before the stand-ins' serving threads parse
    std::set<std::string> only;
    std::map<std::string, sandbox::Fault> faults;
    std::string faultError;
    if (!readFaults(platform::Settings::shared().string("sandbox.faults"), faults, faultError)) {
        std::cerr << "pelix-sandbox: sandbox.faults: " << faultError << "\n";
        return 2;
    }
    bool list = false;
    std::string control;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--list") {
            list = true;
        } else if (arg == "--subscribers") {
            try {
                std::cout << sandbox::SampleSubscribers::listing();
                return 0;
            } catch (const std::exception& e) {
                std::cerr << "pelix-sandbox: " << e.what() << "\n";
                return 1;
            }
        } else if (arg == "--only" && i + 1 < argc) {
            only.insert(argv[++i]);
        } else if (arg == "--fault" && i + 1 < argc) {
            if (!readFaults(argv[++i], faults, faultError)) {
                std::cerr << "pelix-sandbox: " << faultError << "\n";
                return 2;
            }
        } else if (arg == "--control" && i + 1 < argc) {
            control = argv[++i];
        } else if (arg == "--ca-dir" && i + 1 < argc) {
            platform::Settings::shared().set("sandbox.ca_dir", argv[++i]);
        } else {
            usage();
            return arg == "--help" || arg == "-h" ? 0 : 2;
        }
    }
    auto entries = sandbox::StandInRegistry::shared().entries();
    if (list) {
        for (const auto& e : entries) std::cout << e.name << "\n";
        return 0;
    }
    std::set<std::string> named = only;
    for (const auto& [name, fault] : faults) named.insert(name);
    for (const auto& name : named) {
        bool known = false;
        for (const auto& e : entries) known |= e.name == name;
        if (!known) {
            std::cerr << "pelix-sandbox: no stand-in named " << name << "\n";
            return 2;
        }
    }

    // Every thread started from here on leaves these signals to sigwait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    Sandbox running;
    running.faults = faults;
    for (const auto& e : entries)
        if (only.empty() || only.count(e.name)) running.entries.push_back(e);
    try {
        const std::string caFile = sandbox::SandboxCertificates::shared().caFile().string();
        std::cout << "ca-file " << caFile << "\n";
        running.settings.emplace_back("net.extra_ca_file", caFile);
        running.start();
    } catch (const std::exception& e) {
        std::cerr << "pelix-sandbox: " << e.what() << "\n";
        return 1;
    }
    // Printed once every stand-in listens, as "setting KEY VALUE" lines: the
    // application settings that point at the stand-ins (scripts/with-sandbox
    // exports each as PELIX_<KEY>).
    for (const auto& [key, value] : running.settings) std::cout << "setting " << key << " " << value << "\n";
    // The relaunch that started this process is over: its command goes, before the folder is watched.
    if (const char* by = std::getenv(kRelaunchedBy); by && *by) {
        std::error_code ignored;
        std::filesystem::remove(by, ignored);
        ::unsetenv(kRelaunchedBy);
    }
    // Once the stand-ins begin to stop it runs no further command; joined before the statics it uses go.
    std::thread watcher;
    if (!control.empty()) watcher = std::thread(watchControlFolder, std::filesystem::path(control), std::ref(running));
    std::cout << "ready" << std::endl;

    int signal = 0;
    sigwait(&stopSignals, &signal);
    std::cout << "stopping" << std::endl;
    // No command runs from here on: a restart under way rebuilds the list of stand-ins read below.
    {
        std::lock_guard lock(controlMutex);
        controlEnded = true;
    }
    if (watcher.joinable()) watcher.join();
    // Which stand-ins the session used, and how much.
    for (const auto& [name, server] : running.runningServers)
        if (const auto count = running.served[name] + server->requestCount(); count > 0)
            std::cout << "served " << name << " " << count << "\n";
    std::cout.flush();
    running.stop();
    return 0;
}
