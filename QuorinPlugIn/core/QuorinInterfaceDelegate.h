#pragma once
// The paying screen's side of the payment plug-in: one result per payment,
// on the main thread, after the plug-in has closed its screens.
#include "platform/foundation/Value.h"

class QuorinInterface;

class QuorinInterfaceDelegate {
public:
    virtual ~QuorinInterfaceDelegate() = default;
    // Nothing when the user left or cancelled; a dictionary with an "Error"
    // entry for a failed payment; any other dictionary for a completed one.
    virtual void QuorinInterfaceDidFinishWithData(QuorinInterface& plugIn, const platform::Value* data) = 0;
};
