#pragma once
// The selectors a cloud benchmark's target answers.
#include "FXCore/X/Foundation/FXSelectorRegistry.h"
#include "bench/cloud/CloudBenchTarget.h"

FX_SELECTOR(&CloudBenchTarget::done, "done:")
FX_SELECTOR(&CloudBenchTarget::transferReport, "transferReport:")
