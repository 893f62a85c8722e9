#include "framework/DavedActionRequest.h"

#include <atomic>

namespace {
std::atomic<int> lastActionId{0};
}

DavedActionRequest::DavedActionRequest() : actionId_(++lastActionId) {}
