#pragma once
// The selector the notification centre of the fast platform calls back.
#include "FXCore/X/Foundation/FXSelectorRegistry.h"
#include "FXSchedule/X/Extension/FXFastPlatAccessor.h"

FX_SELECTOR(&FXFastPlatAccessor::ntfDispatcher, "ntfDispatcher:")
