#include "platform/ui/Notices.h"

#include <deque>

namespace platform {
namespace {

// The newest texts only: a long session tells thousands, and the readers look
// at the last few steps' worth.
constexpr std::size_t kKept = 512;

struct Told {
    std::deque<std::string> texts;
    std::size_t dropped = 0;  // told before the oldest kept
};

Told& store() {
    static Told t;
    return t;
}

}  // namespace

void Notices::told(const std::string& text) {
    auto& t = store();
    t.texts.push_back(text);
    if (t.texts.size() > kKept) {
        t.texts.pop_front();
        ++t.dropped;
    }
}

std::size_t Notices::count() { return store().dropped + store().texts.size(); }

std::vector<std::string> Notices::since(std::size_t mark) {
    const auto& t = store();
    const std::size_t from = mark > t.dropped ? mark - t.dropped : 0;
    if (from >= t.texts.size()) return {};
    return {t.texts.begin() + static_cast<long>(from), t.texts.end()};
}

}  // namespace platform
