/*
 * Cuts one READ RECORD answer into text fields by hex digit offset, with both money fields turned
 * from fen to yuan.
 */
#include "features/life-payments/transit-card/ECardRecord.h"

#include "features/life-payments/transit-card/ECardText.h"

using ecardtext::hexOf;
using ecardtext::yuanField;

std::optional<ECardRecord> ECardRecord::initWithData(const platform::Bytes& answer) {
    const std::string hex = hexOf(answer);
    auto overdraw = yuanField(hex, 4, 6);
    auto money = yuanField(hex, 10, 8);
    // yuanField checks its own slice; the 46 digits, or 23 bytes, cover the substr calls below,
    // the last ending at 46.
    if (hex.size() < 46 || !overdraw || !money) return std::nullopt;
    ECardRecord record;
    record.transactionNo = hex.substr(0, 4);
    record.overdrawMoney = *overdraw;
    record.transactionMoney = *money;
    record.transactionType = hex.substr(18, 2);
    record.posNo = hex.substr(20, 12);
    record.transactionDate = hex.substr(32, 8);
    record.transactionTime = hex.substr(40, 6);
    return record;
}
