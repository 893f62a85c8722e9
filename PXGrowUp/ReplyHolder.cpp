/*
 * Passes a reply to the gateway's parser only if the gateway's generation is still the one the
 * request was sent under, keeping a locked copy of the text on the way. Masking for the log is a
 * separate path that touches no shared state of the holder.
 */
#include "PXGrowUp/ReplyHolder.h"

#include <cctype>

#include "PXGrowUp/CallToJava.h"
#include "engine/base/EngineLog.h"
#include "platform/foundation/LogMask.h"

ReplyHolder* ReplyHolder::getInstance() {
    static ReplyHolder holder;
    return &holder;
}

void ReplyHolder::deliver(ReplyHolder* holder, const std::optional<std::string>& text, unsigned generation) {
    if (generation != CallToJava::generation()) {
        cocos2d::log("reply of a released game dropped");
        return;
    }
    // A reply without text goes on as an empty string, so the parser still runs for it.
    std::string copy = text.value_or("");
    if (holder) {
        // The lock ends with this block, before parseReply, so code reached from there can call
        // latest() without blocking on the same mutex.
        std::lock_guard lock(holder->mutex_);
        holder->latest_ = copy;
    }
    // Checked again on the main thread: the game may be released meanwhile.
    CallToJava::parseReply(copy, generation);
}

std::string ReplyHolder::latest() const {
    std::lock_guard lock(mutex_);
    return latest_;
}

std::string ReplyHolder::masked(const std::string& text, std::size_t limit) {
    using platform::LogMask;
    static const LogMask::Masker token = [](std::string_view v) { return LogMask::maskToken(v); };
    static const LogMask::Masker phone = &LogMask::maskPhone;
    static const char* const kTokens[] = {"token", "accesstoken"};
    static const char* const kPhones[] = {"telephone", "cellphone", "phonenumber", "othercellphone", "sender",
                                          "receiver", "friends", "target"};
    // One pass over the reply: the names are told apart by their length first.
    auto same = [](std::string_view name, std::string_view field) {
        if (name.size() != field.size()) return false;
        for (std::size_t i = 0; i < name.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(name[i])) != std::tolower(static_cast<unsigned char>(field[i])))
                return false;
        return true;
    };
    return LogMask::maskFieldsByRule(text, [&](std::string_view name) -> const LogMask::Masker* {
        // The bounds are the shortest and longest listed names, "token" with 5 letters and
        // "othercellphone" with 14. A name outside them needs wider bounds, or it is never
        // compared.
        if (name.size() < 5 || name.size() > 14) return nullptr;
        for (const char* field : kTokens)
            if (same(name, field)) return &token;
        for (const char* field : kPhones)
            if (same(name, field)) return &phone;
        return nullptr;
    }, limit);
}
