#pragma once
// Reading the transit card's answers: hex text two upper-case digits a byte,
// fields cut from it by digit offset, and the number forms the card data
// uses. Every slice is checked: a field that is not all there gives nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Bytes.h"

namespace ecardtext {

std::string hexOf(const platform::Bytes& bytes);
// Command text to bytes: either letter case, an odd length read with a "0"
// in front; nothing for a character that is not a hex digit.
std::optional<platform::Bytes> bytesOfHex(std::string_view text);
// The hex digits [offset, offset + length) of the text, or nothing.
std::optional<std::string> slice(const std::string& hex, std::size_t offset, std::size_t length);
// Up to eight hex digits read as an unsigned number.
std::optional<std::uint32_t> hexToInt(std::string_view hex);
// Trimmed, then `fill` put in front up to `n` characters; longer: nothing.
std::optional<std::string> padLeft(std::string_view text, std::size_t n, char fill);
// The field's digits as an unsigned decimal padded to `n` with "0".
std::optional<std::string> decimalField(const std::string& hex, std::size_t offset, std::size_t length, std::size_t n);
// Fen in hex to yuan, "%.2f".
std::optional<std::string> yuanField(const std::string& hex, std::size_t offset, std::size_t length);
// The answer ends with the status word 90 00.
bool succeeded(const std::optional<platform::Bytes>& answer);

}  // namespace ecardtext
