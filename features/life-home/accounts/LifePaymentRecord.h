#pragma once
// One life-service payment (a bill paid, a petrol card topped up) as the
// server lists it; a plain record of texts, nothing stored.
#include <optional>
#include <string>

#include "platform/foundation/ValueForward.h"

class LifePaymentRecord {
public:
    using Text = std::optional<std::string>;
    Text pubsysId, recordId, peroid, note, isFinished, payTime, type, snid, account, accountName, companyName,
        address, payment, payType;
    // Set by the screens; never read from a record.
    Text productName;

    // Sets every field but productName from its key, each time: a missing key,
    // null, "(null)" or another kind of value clears it; a number gives its text.
    void updateWidthDict(const platform::Value& record);
};
