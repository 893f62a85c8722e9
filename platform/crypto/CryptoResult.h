#pragma once
// What every crypto call returns: a value, or a platform::Error saying why the
// input was refused. Bad input never crashes and never throws unless the
// caller asks for the value of a failed result.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Exception.h"

namespace platform {

// Any contiguous bytes: Bytes converts to it, and so does bytesOf(text).
using ByteView = std::span<const std::uint8_t>;

inline ByteView bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline constexpr const char* kCryptoErrorDomain = "platform.crypto";

enum class CryptoErrorCode : long {
    BadKeyLength = 1,   // a key of a length the algorithm does not take
    BadIvLength,        // an initialisation vector that is not one block
    BadInputLength,     // input the operation cannot take at that length
    BadPadding,         // decrypted padding that does not check out
    BadEncoding,        // malformed Base64, hex, DER or PEM
    BadKey,             // key material that is not a usable key
    BadArgument,        // any other argument out of range
    OperationFailed,    // the library refused for another reason
};

inline Error cryptoError(CryptoErrorCode code, std::string message) {
    return Error{kCryptoErrorDomain, static_cast<long>(code), std::move(message)};
}

template <class T>
class CryptoResult {
public:
    CryptoResult(T value) : state_(std::move(value)) {}
    CryptoResult(Error error) : state_(std::move(error)) {}

    bool ok() const noexcept { return state_.index() == 0; }
    explicit operator bool() const noexcept { return ok(); }

    // Raises Exception "CryptoError" when the result is an error.
    const T& value() const& {
        check();
        return std::get<0>(state_);
    }
    T& value() & {
        check();
        return std::get<0>(state_);
    }
    T&& value() && {
        check();
        return std::get<0>(std::move(state_));
    }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    const T* operator->() const { return &value(); }

    T valueOr(T fallback) const& { return ok() ? std::get<0>(state_) : std::move(fallback); }
    std::optional<T> toOptional() && {
        if (!ok()) return std::nullopt;
        return std::get<0>(std::move(state_));
    }

    // The error; an empty Error for a successful result.
    const Error& error() const noexcept {
        static const Error none{};
        return ok() ? none : std::get<1>(state_);
    }

private:
    void check() const {
        if (!ok()) {
            const auto& e = std::get<1>(state_);
            throw Exception("CryptoError", e.message);
        }
    }

    std::variant<T, Error> state_;
};

}  // namespace platform
