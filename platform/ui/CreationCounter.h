#pragma once
// Counts the distinct objects a list has been handed (cells of tables and
// collections), to show that scrolling reuses them.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

class CreationCounter {
public:
    // Counts `object` once, however often it comes back.
    void note(const std::shared_ptr<void>& object) {
        if (std::any_of(seen_.begin(), seen_.end(), [&](const auto& w) { return w.lock() == object; })) return;
        ++count_;
        std::erase_if(seen_, [](const auto& w) { return w.expired(); });
        seen_.push_back(object);
    }
    std::size_t count() const { return count_; }

private:
    std::size_t count_ = 0;
    std::vector<std::weak_ptr<void>> seen_;
};

}  // namespace platform
