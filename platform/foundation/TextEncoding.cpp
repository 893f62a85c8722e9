/*
 * Converts text in two steps with UTF-16 as the middle form: encoding goes from UTF-8 through
 * UTF-16 to the target bytes, and decoding takes the reverse path. Each call opens its own ICU
 * converter, so calls share no state. Both steps write through one growing-buffer helper, and a
 * failure in either step ends the call with nothing.
 */
#include "platform/foundation/TextEncoding.h"

#include <memory>
#include <vector>

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/ustring.h>

#include "platform/foundation/Exception.h"
#include "platform/foundation/IcuSupport.h"

namespace platform {
namespace {

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// A converter that stops at the first character it cannot convert.
Converter strictConverter(const std::string& charset) {
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(charset.c_str(), &status));
    if (U_FAILURE(status) || !converter)
        throw Exception("UnknownTextEncoding", "no character set named \"" + charset + "\"");
    // By default ICU puts a substitute character in place of what it cannot convert and reports
    // success. Stopping turns that case into an error status, which `grow` passes on as nothing.
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    return converter;
}

// Both ICU calls report the length they need when the buffer is short.
template <class Char, class Call>
std::optional<std::vector<Char>> grow(Call call) {
    std::vector<Char> buffer(64);
    for (;;) {
        UErrorCode status = U_ZERO_ERROR;
        // Text that needs 100 units overflows the first buffer of 64, reports 100, and is
        // converted again from the start into 101.
        const int32_t needed = call(buffer.data(), static_cast<int32_t>(buffer.size()), status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            // The extra unit is for the terminating zero that ICU adds when there is room.
            buffer.resize(static_cast<std::size_t>(needed) + 1);
            continue;
        }
        if (U_FAILURE(status)) return std::nullopt;
        // Cuts off the terminator and the unused tail. Empty input ends as an empty vector, which
        // is a result and not a failure.
        buffer.resize(static_cast<std::size_t>(needed));
        return buffer;
    }
}

}  // namespace

std::optional<Bytes> TextEncoding::encode(std::string_view utf8, const std::string& charset) {
    Converter converter = strictConverter(charset);
    auto utf16 = grow<UChar>([&](UChar* out, int32_t capacity, UErrorCode& status) {
        int32_t length = 0;
        u_strFromUTF8(out, capacity, &length, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
        return length;
    });
    if (!utf16) return std::nullopt;  // ill-formed UTF-8
    auto bytes = grow<char>([&](char* out, int32_t capacity, UErrorCode& status) {
        // The lambda can run twice on the same converter, so each pass starts from the initial
        // state.
        ucnv_reset(converter.get());
        return ucnv_fromUChars(converter.get(), out, capacity, utf16->data(), static_cast<int32_t>(utf16->size()),
                               &status);
    });
    if (!bytes) return std::nullopt;
    return Bytes(bytes->begin(), bytes->end());
}

std::optional<std::string> TextEncoding::decode(std::string_view bytes, const std::string& charset) {
    Converter converter = strictConverter(charset);
    auto utf16 = grow<UChar>([&](UChar* out, int32_t capacity, UErrorCode& status) {
        ucnv_reset(converter.get());
        return ucnv_toUChars(converter.get(), out, capacity, bytes.data(), static_cast<int32_t>(bytes.size()),
                             &status);
    });
    if (!utf16) return std::nullopt;
    auto utf8 = grow<char>([&](char* out, int32_t capacity, UErrorCode& status) {
        int32_t length = 0;
        u_strToUTF8(out, capacity, &length, utf16->data(), static_cast<int32_t>(utf16->size()), &status);
        return length;
    });
    if (!utf8) return std::nullopt;
    return std::string(utf8->begin(), utf8->end());
}

std::optional<std::string> TextEncoding::decode(const Bytes& bytes, const std::string& charset) {
    // Only a view of the same memory is passed on; the bytes are not copied.
    return decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), charset);
}

}  // namespace platform
