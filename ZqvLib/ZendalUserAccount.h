#pragma once
// Handler class of the action table for the account: balance,
// password-free payment, registration, safety certification, pay password,
// top-up, withdrawal, bank cards, mobile fees, push, version check and
// automatic fees. Element 0 of every request list is the wallet session;
// card and form records are platform::Value dictionaries.
#include <string>

#include "ZqvLib/ZendalActionHandler.h"
#include "platform/foundation/ValueForward.h"

class ZendalUserAccount : public ZendalActionHandler {
public:
    // The record's text under `key`, or the empty text when it has none.
    static std::string getKeyFromDic(const std::string& key, const platform::Value& record);

protected:
    std::any serve(const DavedActionRequest& request) override;
};
