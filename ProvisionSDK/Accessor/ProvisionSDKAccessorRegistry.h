#pragma once
// The service accessor's reply handler, which every request type of the
// login server comes back to.
#include "FXCore/X/Foundation/FXSelectorRegistry.h"
#include "ProvisionSDK/Accessor/ProvisionSDKServiceIFAccessor.h"

FX_SELECTOR(&ProvisionSDKServiceIFAccessor::handleServiceIFAccessorResponseWithOutCallbackInfo,
            "handleServiceIFAccessorResponse:withOutCallbackInfo:")
