/*
 * Prints the part common to all operation inputs: the caller's callback data, extra headers and
 * options.
 */
#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

#include "FXCore/X/Foundation/FXFormat.h"
#include "FXSchedule/X/Common/FXDictionary.h"

std::string NDRequestBase::description() const {
    std::string header = "{";
    for (const auto& [name, value] : requestHeader) header += name + " = " + value + "; ";
    header += "}";
    // The target is held weakly; lock() yields null once it is gone, so a null address is printed
    // instead of a stale one.
    return FXFormat("NDRequest<%p>{target:%p, selector:%s, context:%@, requestHeader:%@, option:%@}",
                    static_cast<const void*>(this), static_cast<const void*>(callbackTarget.lock().get()),
                    callbackSelector, FXDescription(callbackContext), header,
                    option ? option->description() : std::string("(null)"));
}
