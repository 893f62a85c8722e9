#include "sandbox/StandInRegistry.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "platform/foundation/Files.h"
#include "platform/foundation/Settings.h"

namespace sandbox {
namespace {

void replaceAll(std::string& text, const std::string& slot, const std::string& value) {
    for (auto at = text.find(slot); at != std::string::npos; at = text.find(slot, at + value.size()))
        text.replace(at, slot.size(), value);
}

}  // namespace

int StandInEntry::port() const {
    auto& settings = platform::Settings::shared();
    if (settings.boolean("sandbox.free_ports")) return 0;
    return portSetting.empty() ? 0 : static_cast<int>(settings.integer(portSetting));
}

std::filesystem::path fixturesFolder(std::string_view standIn) {
    if (const char* dir = std::getenv("PELIX_SANDBOX_FIXTURES_ROOT"); dir && *dir) return std::filesystem::path(dir) / standIn;
    return std::filesystem::path(PELIX_SANDBOX_FIXTURES_ROOT) / standIn;
}

std::optional<std::string> readFixture(const std::filesystem::path& file) {
    auto text = platform::Files::readText(file);
    if (text) *text = StandInRegistry::shared().expandAddresses(std::move(*text));
    return text;
}

std::string settingValue(const std::string& form, const std::string& origin) {
    const auto scheme = origin.find("://");
    const std::string address = scheme == std::string::npos ? origin : origin.substr(scheme + 3);
    const auto colon = address.rfind(':');
    std::string host = colon == std::string::npos ? address : address.substr(0, colon);
    if (host.size() > 1 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    const std::string port = colon == std::string::npos ? "" : address.substr(colon + 1);
    std::string value = form;
    replaceAll(value, "{origin}", origin);
    replaceAll(value, "{address}", address);
    replaceAll(value, "{host}", host);
    replaceAll(value, "{port}", port);
    return value;
}

StandInRegistry& StandInRegistry::shared() {
    static StandInRegistry registry;
    return registry;
}

void StandInRegistry::add(StandInEntry entry) {
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_)
        if (e.name == entry.name) throw std::logic_error("two stand-ins named " + entry.name);
    entries_.push_back(std::move(entry));
}

std::vector<StandInEntry> StandInRegistry::entries() const {
    std::lock_guard lock(mutex_);
    auto out = entries_;
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return out;
}

void StandInRegistry::setOrigin(const std::string& name, const std::string& origin) {
    std::lock_guard lock(mutex_);
    if (origin.empty())
        origins_.erase(name);
    else
        origins_[name] = origin;
}

std::string StandInRegistry::address(const std::string& name) const {
    std::string portSetting;
    {
        std::lock_guard lock(mutex_);
        if (auto it = origins_.find(name); it != origins_.end()) return settingValue("{address}", it->second);
        for (const auto& e : entries_)
            if (e.name == name) portSetting = e.portSetting;
    }
    // A stand-in whose library this program does not link goes by its usual port setting.
    if (portSetting.empty()) {
        portSetting = "sandbox." + name + "_port";
        std::replace(portSetting.begin(), portSetting.end(), '-', '_');
        if (!platform::Settings::shared().has(portSetting))
            throw std::logic_error("no stand-in named " + name + " with a port of its own");
    }
    return "127.0.0.1:" + std::to_string(platform::Settings::shared().integer(portSetting));
}

std::string StandInRegistry::expandAddresses(std::string text) const {
    const std::string open = "{{address:";
    for (auto at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        const auto close = text.find("}}", at + open.size());
        if (close == std::string::npos) break;
        const std::string value = address(text.substr(at + open.size(), close - at - open.size()));
        text.replace(at, close + 2 - at, value);
        at += value.size();
    }
    return text;
}

}  // namespace sandbox
