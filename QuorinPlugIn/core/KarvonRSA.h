#pragma once
// The pay password as a PIN block under a fresh triple-DES transfer key and
// that key in a PKCS#1-style block under the server's RSA key; RSA of short
// texts; and the block and key builders of that format.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "QuorinPlugIn/core/KarvonPkForm.h"
#include "QuorinPlugIn/core/KarvonStr.h"
#include "platform/foundation/Bytes.h"

class KarvonRSA {
public:
    const int eb_length = 128;          // RSA block length in bytes
    const int placeholder_length = 3;   // 0x00 0x02 header and the zero separator
    const int transfer_key = 16;        // transfer-key length
    const int data_length = 30;         // DER length of the key structure in the block
    KarvonStr str;
    KarvonPkForm pkForm;

    // [PIN block text (16 hex digits), key block text (256 hex digits, empty
    // when the key is not a 1024-bit RSA key)]; a fresh transfer key each call.
    std::vector<std::string> encryptPayPwdDerPk(std::string_view password, std::string_view publicKeyHex) const;
    // Upper-case hex of the PKCS#1 v1.5 encryption; empty when impossible.
    std::string encryptLoginPwdDerPk(std::string_view text, std::string_view publicKeyHex) const;

    // 0x00 0x02, random fill, 0x00, then the low byte of each character of
    // the text (at most 125 characters).
    std::vector<std::uint8_t> getPinBlock4Login(std::string_view text) const;
    std::string getRandFillStr(long count) const { return str.getRandStr(count); }
    // The 128-byte key block around 16 transfer-key bytes.
    std::vector<std::uint8_t> getTransferKey4Pay(const std::vector<std::uint8_t>& key) const;
    // 16 random bytes with DES parity, as 32 hex digits.
    std::string makeTransferKey() const;
    std::string getRandKeyOdd(std::string_view hex) const;
    std::vector<std::uint8_t> keyXorFun(const std::vector<std::uint8_t>& bytes) const;
    // Bit 0 set or cleared so that the byte has an odd number of one bits.
    std::uint8_t keyBitXorFun(std::uint8_t byte) const;
    // Two hex digits a byte, high digit first; odd lengths read with a leading "0".
    std::vector<std::uint8_t> str2Bcd(std::string_view text) const;
    bool isOddNumber(long) const { return true; }

    // 24 random bytes, each odd with bit 7 as the parity bit, laid out
    // K1|K2|K1: the transfer key of one pay-password encryption.
    static platform::Bytes payTransferKey();
};
