#include "FXSchedule/X/Action/FXNoCallbackThisTime.h"

std::shared_ptr<FXNoCallbackThisTime> FXNoCallbackThisTime::instance() {
    static auto* marker = new std::shared_ptr<FXNoCallbackThisTime>(new FXNoCallbackThisTime());
    return *marker;
}
