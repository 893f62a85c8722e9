/*
 * Cuts the card's INITIALIZE FOR LOAD answer into the fields that the MAC2 request needs. Balance
 * and serial turn from hex into padded decimal while the other fields stay hex, and one value that
 * does not fit leaves no entity at all.
 */
#include "features/life-payments/transit-card/ECardChargeEntity.h"

#include "features/life-payments/transit-card/ECardInfo.h"
#include "features/life-payments/transit-card/ECardText.h"

using ecardtext::decimalField;
using ecardtext::hexOf;
using ecardtext::padLeft;

std::optional<ECardChargeEntity> ECardChargeEntity::initWithData(const platform::Bytes& answer, const ECardInfo& card,
                                                                 const std::string& amountFen) {
    if (answer.size() < 18) return std::nullopt;  // 16 data bytes and the status word
    const std::string hex = hexOf(answer);
    auto balance = decimalField(hex, 0, 8, 8);
    // Two bytes reach 65535 at most, so six digits always hold them: 001A becomes 000026.
    auto serial = decimalField(hex, 8, 4, 6);
    auto rfu = padLeft(card.rfu, 8, '0');
    auto amount = padLeft(amountFen, 8, '0');
    if (!balance || !serial || !rfu || !amount) return std::nullopt;
    ECardChargeEntity entity;
    entity.balance = *balance;
    entity.transactionNo = *serial;
    entity.keyNo = hex.substr(12, 2);
    entity.algorithmID = hex.substr(14, 2);
    entity.randomNum = hex.substr(16, 8);
    entity.mac1 = hex.substr(24, 8);
    // With rfu 01, amount 5000 and balance 000007D0 this is 00000001 00005000 00005000 00002000,
    // without the spaces.
    entity.amt = *rfu + *amount + *amount + entity.balance;
    entity.ka = entity.keyNo + entity.algorithmID;
    return entity;
}
