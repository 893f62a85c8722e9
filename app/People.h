#pragma once
// One contact read from the phone's address book. In the user context's
// contact lists a contact is the object {"name", "cellphone",
// "availableFlowCoin", "gapForNext", "_register", "isSelect"}.
#include <optional>
#include <string>

#include "platform/foundation/ValueForward.h"

struct People {
    std::string name;        // last name followed by first name
    std::string cellphone;   // the 11-digit mobile number
    std::string availableFlowCoin = "0";
    std::string gapForNext = "0.0";
    std::string _register = "0";
    bool isSelect = false;

    bool operator==(const People&) const = default;

    platform::Value toValue() const;
    // Missing fields keep their defaults.
    static People fromValue(const platform::Value& value);

    // The name of the first of the user context's contacts (userContacts)
    // with that number; nothing when none has it.
    static std::optional<std::string> getContactNameWithCellphone(const std::string& cellphone);
};
