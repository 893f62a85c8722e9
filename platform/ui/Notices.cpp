#include "platform/ui/Notices.h"

namespace platform {
namespace {

std::vector<std::string>& texts() {
    static std::vector<std::string> t;
    return t;
}

}  // namespace

void Notices::told(const std::string& text) { texts().push_back(text); }

std::size_t Notices::count() { return texts().size(); }

std::vector<std::string> Notices::since(std::size_t mark) {
    const auto& t = texts();
    if (mark >= t.size()) return {};
    return {t.begin() + static_cast<long>(mark), t.end()};
}

}  // namespace platform
