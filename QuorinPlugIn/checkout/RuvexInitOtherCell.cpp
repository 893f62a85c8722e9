/*
 * Registers the cell class by name; it binds no outlets.
 */
#include "QuorinPlugIn/checkout/RuvexInitOtherCell.h"

#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterView<RuvexInitOtherCell> registeredRuvexInitOtherCell("RuvexInitOtherCell");
}
