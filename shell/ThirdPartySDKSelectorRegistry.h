#pragma once
// The selector the sign-on client calls the shell's third-party manager back by.
#include "FXCore/X/Foundation/FXSelectorRegistry.h"
#include "shell/ThirdPartySDKManager.h"

FX_SELECTOR(&ThirdPartySDKManager::nimbraLoginCallbackSelector, "nimbraLoginCallbackSelector:")
