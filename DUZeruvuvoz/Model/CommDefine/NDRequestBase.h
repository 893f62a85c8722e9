#pragma once
// The base of every cloud operation's input: the caller's callback target and
// selector, its context, extra request headers and options.
#include <map>
#include <memory>
#include <string>

#include "FXCore/X/Foundation/FXObject.h"

class FXDictionary;

class NDRequestBase : public FXObject {
public:
    NDRequestBase() = default;

    // Not owned.
    std::weak_ptr<FXObject> callbackTarget;
    FXSelector callbackSelector;
    FXId callbackContext;
    std::map<std::string, std::string> requestHeader;
    std::shared_ptr<FXDictionary> option;

    std::string description() const override;
};
