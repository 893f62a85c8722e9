/*
 * Keeps one process-wide atomic counter, so each begin needs exactly one matching end.
 */
#include "platform/foundation/InFlight.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<int> underWay{0};
}

void InFlight::begin() { ++underWay; }
void InFlight::end() { --underWay; }
int InFlight::count() { return underWay.load(); }

}  // namespace platform
