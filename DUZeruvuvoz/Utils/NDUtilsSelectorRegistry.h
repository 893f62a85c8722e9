#pragma once
// The utilities' selectors: the network monitor's stability timer.
#include "DUZeruvuvoz/Utils/NetMonitor.h"
#include "FXCore/X/Foundation/FXSelectorRegistry.h"

FX_SELECTOR(&NetMonitor::detectTimeUp, "detectTimeUp")
