#include "PXGrowUp/ReplyHolder.h"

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
    std::string copy = text.value_or("");
    if (holder) {
        std::lock_guard lock(holder->mutex_);
        holder->latest_ = copy;
    }
    CallToJava::getInstance()->parseData(copy);
}

std::string ReplyHolder::latest() const {
    std::lock_guard lock(mutex_);
    return latest_;
}

std::string ReplyHolder::masked(const std::string& text) {
    using platform::LogMask;
    std::string out = LogMask::maskFields(text, {"token", "accessToken"}, [](std::string_view v) {
        return LogMask::maskToken(v);
    });
    return LogMask::maskFields(out, {"telephone", "cellphone", "phoneNumber", "otherCellphone", "sender", "receiver",
                                     "friends", "target"},
                               &LogMask::maskPhone);
}
