// pelix-sandbox: serves every registered stand-in on loopback until Ctrl-C or
// SIGTERM, printing where each one listens and the CA file to trust.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <pthread.h>

#include "platform/foundation/Settings.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/StandInRegistry.h"

namespace {

void usage() {
    std::cout << "usage: pelix-sandbox [--list] [--only NAME]... [--ca-dir DIR]\n"
                 "  --list        print the stand-ins and exit\n"
                 "  --only NAME   serve only this stand-in (repeatable)\n"
                 "  --ca-dir DIR  write the test CA certificate (ca.pem) here\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::set<std::string> only;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--list") {
            list = true;
        } else if (arg == "--only" && i + 1 < argc) {
            only.insert(argv[++i]);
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
    for (const auto& name : only) {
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
    try {
        std::cout << "ca-file " << sandbox::SandboxCertificates::shared().caFile().string() << "\n";
        for (const auto& e : entries) {
            if (!only.empty() && !only.count(e.name)) continue;
            if (e.createService) {
                auto service = e.createService();
                service->start();
                std::cout << e.name << " " << service->address() << "\n";
                services.push_back(std::move(service));
                continue;
            }
            auto server = e.create();
            server->start();
            std::cout << e.name << " " << server->baseUrl() << "\n";
            servers.push_back(std::move(server));
        }
    } catch (const std::exception& e) {
        std::cerr << "pelix-sandbox: " << e.what() << "\n";
        return 1;
    }
    std::cout << "ready" << std::endl;

    int signal = 0;
    sigwait(&stopSignals, &signal);
    std::cout << "stopping" << std::endl;
    for (auto& server : servers) server->stop();
    for (auto& service : services) service->stop();
    return 0;
}
