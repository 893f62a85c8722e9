/*
 * Keeps one optional text in a single object that the whole program shares, made on first use.
 */
#pragma once
// The general pasteboard (text only; what paste inserts).
#include <optional>
#include <string>

namespace platform {

class Pasteboard {
public:
    static Pasteboard& generalPasteboard();
    std::optional<std::string> string() const { return text_; }
    void setString(std::optional<std::string> s) { text_ = std::move(s); }
    // An empty string counts as nothing to paste, though string() still returns it.
    bool hasStrings() const { return text_ && !text_->empty(); }

private:
    std::optional<std::string> text_;
};

inline Pasteboard& Pasteboard::generalPasteboard() {
    static Pasteboard p;
    return p;
}

}  // namespace platform
