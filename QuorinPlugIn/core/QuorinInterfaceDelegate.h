#pragma once
// The paying screen's side of the payment plug-in: one result per run, on
// the main thread. `sender` is the plug-in screen whose exit ends the run, or
// nothing (the WeChat route); `data` is nothing when the user left or gave
// up, otherwise a dictionary of texts ("Success", "BackURL", ... or
// "WXPayResult").
#include <memory>

#include "platform/foundation/ValueForward.h"

namespace platform {
class ViewController;
}

class QuorinInterfaceDelegate {
public:
    virtual ~QuorinInterfaceDelegate() = default;
    virtual void QuorinInterfaceDidFinishWithData(const std::shared_ptr<platform::ViewController>& sender,
                                                  const platform::Value* data) = 0;
};
