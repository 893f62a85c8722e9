#include "FXSchedule/X/Center/FXCallCenter.h"

void FXCallCenter::setCallEventHandler(CallEventHandler handler) {
    std::lock_guard lock(lock_);
    handler_ = std::move(handler);
}

void FXCallCenter::deliverCallEvent(const FXCall& call) {
    CallEventHandler handler;
    {
        std::lock_guard lock(lock_);
        handler = handler_;
    }
    if (handler) handler(call);
}
