/*
 * Compares fen with fen, strictly: an order of 5000 against a password-free balance of 5000 needs
 * no pay password, one of 5001 does.
 */
#include "QuorinPlugIn/core/BankDataDescriptor.h"

#include "QuorinPlugIn/core/QuorinText.h"
#include "QuorinPlugIn/core/Session.h"
#include "platform/crypto/Random.h"

bool BankDataDescriptor::HasPayPW() {
    auto session = Session::Instance();
    if (!session->bIsOrderNoPWFlag) return true;
    if (!session->bIsUserNoPWFlag) return true;
    return session->nOrderAmount > QuorinText::unsignedValue(session->strUserNoPWBalance);
}

std::string BankDataDescriptor::GetSerialNumber() { return std::to_string(platform::Random::uint32()); }
