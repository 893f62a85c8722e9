/*
 * Fills the card's data in three steps, one for each answer: initWithData creates it, then
 * takeSelectAnswer and takeBalanceAnswer add to it. Offsets count hex digits, two to a byte, and
 * each step checks its lengths before it stores a field, so a refused answer changes nothing.
 */
#include "features/life-payments/transit-card/ECardInfo.h"

#include <stdexcept>

#include "features/life-payments/transit-card/ECardText.h"

using ecardtext::decimalField;
using ecardtext::hexOf;

std::optional<ECardInfo> ECardInfo::initWithData(const platform::Bytes& answer) {
    const std::string hex = hexOf(answer);
    if (hex.size() < 60) return std::nullopt;
    auto serial = decimalField(hex, 24, 8, 8);
    if (!serial) return std::nullopt;
    ECardInfo info;
    info.cardIssuers = hex.substr(0, 4);
    info.cityCode = hex.substr(4, 4);
    info.industryCode = hex.substr(8, 4);
    info.rfu = hex.substr(14, 2);
    // The first half stays hex and the second turns decimal: a serial of 00BC614E ends the code
    // with 12345678.
    info.cardCode = hex.substr(16, 8) + *serial;
    info.cardMainType = hex.substr(32, 2);
    info.cardSecondaryType = hex.substr(34, 2);
    info.issueDate = hex.substr(36, 8);
    info.equipmentInfo = hex.substr(44, 12);
    info.version = hex.substr(56, 4);
    return info;
}

bool ECardInfo::takeSelectAnswer(const platform::Bytes& answer) {
    const std::string hex = hexOf(answer);
    if (hex.size() < 100) return false;
    cardFlag = hex.substr(60, 2);
    startTime = hex.substr(84, 8);
    effectiveDate = hex.substr(92, 8);
    return true;
}

bool ECardInfo::takeBalanceAnswer(const platform::Bytes& answer) {
    auto fen = decimalField(hexOf(answer), 0, 8, 8);
    if (!fen) return false;
    balance = *fen;
    return true;
}

std::string ECardInfo::shownNumber() const { return cardCode.size() > 8 ? cardCode.substr(8) : cardCode; }

double ECardInfo::balanceYuan() const {
    try {
        // 00005000 gives 50.0; the leading zeros do not matter, as stoll reads base ten. An empty
        // balance throws and counts as 0.
        return double(std::stoll(balance)) / 100.0;
    } catch (const std::exception&) {
        return 0;
    }
}
