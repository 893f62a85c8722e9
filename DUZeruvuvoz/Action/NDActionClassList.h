#pragma once
// What every family's registerActionClasses does for each of its action classes.
#include "DUZeruvuvoz/Manager/NDManager.h"

namespace ndaction {

// Registers Action under `name`; each use gets its default instance.
template <class Action>
void add(const char* name) {
    NDManager::registerActionClass(name, [] { return Action::defaultInstance(); });
}

}  // namespace ndaction
