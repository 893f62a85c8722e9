#pragma once
// The marker a callback adapter returns to drop one callback; identity is all
// that matters.
#include <memory>

#include "FXCore/X/Foundation/FXObject.h"

class FXNoCallbackThisTime : public FXObject {
public:
    static std::shared_ptr<FXNoCallbackThisTime> instance();
    // The marker as the loose object an adapter returns.
    static FXId marker() { return FXWrap(instance()); }
    static bool isMarker(const FXId& object) { return FXObjectOf(object) == instance(); }

private:
    FXNoCallbackThisTime() = default;
};
