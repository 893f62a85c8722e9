#pragma once
// The selector the operation-group trigger calls a following manager by.
#include "FXCore/X/Foundation/FXSelectorRegistry.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"

FX_SELECTOR(&FXManagerBase::operationGroupExecuteSuccess, "operationGroupExecuteSuccess:")
