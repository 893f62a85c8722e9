/*
 * Asks the C library to trim the heap, keeping no spare room on top.
 */
#include "platform/foundation/FreedMemory.h"

#include <malloc.h>

namespace platform {

void giveFreedMemoryBack() { ::malloc_trim(0); }

}  // namespace platform
