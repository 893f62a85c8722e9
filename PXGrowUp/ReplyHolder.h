#pragma once
// Where replies are handed to the game: keeps a copy of the latest text and
// passes it to the gateway's reply entry, unless the gateway was released
// since the request went out.
#include <mutex>
#include <optional>
#include <string>

class ReplyHolder {
public:
    static ReplyHolder* getInstance();
    // `generation` is the gateway's generation when the request was sent.
    static void deliver(ReplyHolder* holder, const std::optional<std::string>& text, unsigned generation);

    std::string latest() const;

    // A reply text fit for the log: tokens and phone numbers masked; with a
    // `limit`, sure of its first `limit` bytes only (a line that keeps no more).
    static std::string masked(const std::string& text, std::size_t limit = std::string::npos);

private:
    mutable std::mutex mutex_;
    std::string latest_;
};
