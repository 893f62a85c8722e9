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

#include "platform/foundation/Settings.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/StandInRegistry.h"

namespace {

void usage() {
    std::cout << "usage: pelix-sandbox [--list] [--only NAME]... [--ca-dir DIR] [--fault NAME=KIND]...\n"
                 "  --list             print the stand-ins and exit\n"
                 "  --only NAME        serve only this stand-in (repeatable)\n"
                 "  --ca-dir DIR       write the test CA certificate (ca.pem) here\n"
                 "  --fault NAME=KIND  the stand-in NAME fails every request (repeatable; also the\n"
                 "                     setting sandbox.faults): drop, reset, 500, slow, garbage, expired\n"
                 "  --control DIR      run the commands written as DIR/*.cmd files (\"fault NAME KIND\",\n"
                 "                     KIND none to clear), removing each, with FILE.error when one fails\n";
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
            error = "a fault is NAME=KIND with KIND one of drop, reset, 500, slow, garbage, expired: " + item;
            return false;
        }
        faults[item.substr(0, eq)] = *fault;
    }
    return true;
}

// The running stand-ins, by name, for the commands of the control folder.
struct Running {
    std::map<std::string, sandbox::StandInServer*> servers;
    std::map<std::string, sandbox::StandInService*> services;
};

// One command of the control folder; the reason when it fails.
std::optional<std::string> runCommand(const std::string& line, const Running& running) {
    std::istringstream words(line);
    std::string verb, name, kind, extra;
    words >> verb >> name >> kind >> extra;
    if (verb != "fault" || name.empty() || kind.empty() || !extra.empty())
        return "the sandbox takes \"fault NAME KIND\"";
    auto fault = sandbox::faultNamed(kind);
    if (!fault) return "no fault " + kind + " (drop, reset, 500, slow, garbage, expired or none)";
    try {
        if (auto it = running.servers.find(name); it != running.servers.end())
            it->second->setFault(*fault);
        else if (auto sit = running.services.find(name); sit != running.services.end())
            sit->second->setFault(*fault);
        else
            return "no stand-in named " + name + " runs here";
    } catch (const std::exception& e) {
        return "the " + name + " stand-in " + e.what();
    }
    std::cout << "fault " << name << " " << kind << std::endl;
    return std::nullopt;
}

// Held while a command runs; `controlEnded` once the stand-ins begin to stop.
std::mutex controlMutex;
bool controlEnded = false;

// Looks for commands every 20 ms until the stand-ins stop.
void watchControlFolder(std::filesystem::path folder, Running running) {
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
            if (auto why = runCommand(line, running)) {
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

    std::vector<std::unique_ptr<sandbox::StandInServer>> servers;
    std::vector<std::unique_ptr<sandbox::StandInService>> services;
    Running running;
    // Printed once every stand-in listens, as "setting KEY VALUE" lines: the
    // application settings that point at the stand-ins (scripts/with-sandbox
    // exports each as PELIX_<KEY>).
    std::vector<std::pair<std::string, std::string>> settings;
    std::string current;
    try {
        const std::string caFile = sandbox::SandboxCertificates::shared().caFile().string();
        std::cout << "ca-file " << caFile << "\n";
        settings.emplace_back("net.extra_ca_file", caFile);
        for (const auto& e : entries) {
            if (!only.empty() && !only.count(e.name)) continue;
            current = e.name;
            std::string origin;
            auto fault = faults.find(e.name);
            auto faultOf = [&] { return fault == faults.end() ? sandbox::Fault::None : fault->second; };
            if (e.createService) {
                auto service = e.createService(e.port());
                service->setFault(faultOf());
                service->start();
                origin = service->address();
                running.services[e.name] = service.get();
                services.push_back(std::move(service));
            } else {
                auto server = e.create(e.port());
                server->setFault(faultOf());
                server->start();
                origin = server->baseUrl();
                running.servers[e.name] = server.get();
                for (auto& setting : server->ownAppSettings()) settings.push_back(std::move(setting));
                servers.push_back(std::move(server));
            }
            sandbox::StandInRegistry::shared().setOrigin(e.name, origin);
            std::cout << e.name << " " << origin << std::endl;
            if (faultOf() != sandbox::Fault::None)
                std::cout << "fault " << e.name << " " << sandbox::faultName(faultOf()) << std::endl;
            for (const auto& setting : e.appSettings)
                settings.emplace_back(setting.key, sandbox::settingValue(setting.form, origin));
        }
    } catch (const std::exception& e) {
        std::cerr << "pelix-sandbox: " << (current.empty() ? "" : "the " + current + " stand-in ") << e.what() << "\n";
        return 1;
    }
    for (const auto& [key, value] : settings) std::cout << "setting " << key << " " << value << "\n";
    // Once the stand-ins begin to stop it runs no further command; joined before the statics it uses go.
    std::thread watcher;
    if (!control.empty()) watcher = std::thread(watchControlFolder, std::filesystem::path(control), running);
    std::cout << "ready" << std::endl;

    int signal = 0;
    sigwait(&stopSignals, &signal);
    std::cout << "stopping" << std::endl;
    // Which stand-ins the session used, and how much.
    for (const auto& [name, server] : running.servers)
        if (server->requestCount() > 0) std::cout << "served " << name << " " << server->requestCount() << "\n";
    std::cout.flush();
    {
        std::lock_guard lock(controlMutex);
        controlEnded = true;
    }
    if (watcher.joinable()) watcher.join();
    for (auto& server : servers) server->stop();
    for (auto& service : services) service->stop();
    return 0;
}
