#pragma once
// One life-service payment (a bill paid, a petrol card topped up) as the
// server lists it; a plain record of texts, nothing stored.
#include <optional>
#include <string>

#include "features/life-home/bills/LifeText.h"

class LifePaymentRecord {
public:
    using Text = std::optional<std::string>;
    Text pubsysId, recordId, peroid, note, isFinished, payTime, type, snid, account, accountName, companyName,
        address, payment, payType;
    // Set by the screens; never read from a record.
    Text productName;

    // Sets every field but productName from a record of the list or of a
    // detail, each time: a field the record did not give clears it.
    template <class Record>
    void updateWidthDict(const Record& record) {
        using lifetext::ifGiven;
        pubsysId = ifGiven(record.hasPubsysId(), record.pubsysId());
        recordId = ifGiven(record.hasId(), record.id());
        peroid = ifGiven(record.hasPeriod(), record.period());
        note = ifGiven(record.hasNote(), record.note());
        isFinished = ifGiven(record.hasIsFinished(), record.isFinished());
        payTime = ifGiven(record.hasPayTime(), record.payTime());
        type = ifGiven(record.hasType(), record.type());
        snid = ifGiven(record.hasSnid(), record.snid());
        account = ifGiven(record.hasAccount(), record.account());
        accountName = ifGiven(record.hasAccountName(), record.accountName());
        companyName = ifGiven(record.hasCompanyName(), record.companyName());
        address = ifGiven(record.hasAddress(), record.address());
        payment = ifGiven(record.hasPayment(), record.payment());
        payType = ifGiven(record.hasPayType(), record.payType());
    }
};
