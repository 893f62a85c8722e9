#include "sandbox/StandInRegistry.h"

#include <algorithm>
#include <stdexcept>

namespace sandbox {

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

}  // namespace sandbox
