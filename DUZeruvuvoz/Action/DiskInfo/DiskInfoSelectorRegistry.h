#pragma once
// The selectors the disk-figure actions answer, each written once beside
// its member.
#include "DUZeruvuvoz/Action/CatalogActionRegistry.h"
#include "DUZeruvuvoz/Action/DiskInfo/GetDiskInfoAction.h"
#include "DUZeruvuvoz/Action/DiskInfo/GetDiskSizeAction.h"
#include "FXCore/X/Foundation/FXSelectorRegistry.h"

// Each single-request action's reply, as its request names it to the accessor.
FX_SELECTOR(&GetDiskInfoAction::handleGetDiskInfo, "handleGetDiskInfo:")
FX_SELECTOR(&GetDiskSizeAction::handleGetDiskSizeInfo, "handleGetDiskSizeInfo:")
