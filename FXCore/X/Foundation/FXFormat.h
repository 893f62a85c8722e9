#pragma once
// printf-style formatting as the framework's texts are written: the usual
// conversions plus "%@" for an object's description.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "FXCore/X/Foundation/FXTypes.h"

class FXFormatArg {
public:
    enum class Kind { Signed, Unsigned, Real, Text, Pointer };

    FXFormatArg(bool v) : kind_(Kind::Signed), i_(v ? 1 : 0) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    FXFormatArg(T v) {
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Signed;
            i_ = static_cast<std::int64_t>(v);
        } else {
            kind_ = Kind::Unsigned;
            u_ = static_cast<std::uint64_t>(v);
        }
    }
    template <class T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
    FXFormatArg(T v) : kind_(Kind::Signed), i_(static_cast<std::int64_t>(v)) {}
    FXFormatArg(double v) : kind_(Kind::Real), d_(v) {}
    FXFormatArg(float v) : kind_(Kind::Real), d_(v) {}
    FXFormatArg(const char* v) : kind_(Kind::Text), text_(v ? v : "(null)"), p_(v) {}
    FXFormatArg(const std::string& v) : kind_(Kind::Text), text_(v), p_(nullptr) {}
    FXFormatArg(std::string_view v) : kind_(Kind::Text), text_(v), p_(nullptr) {}
    FXFormatArg(const std::optional<std::string>& v) : kind_(Kind::Text), text_(v ? *v : "(null)") {}
    FXFormatArg(std::nullptr_t) : kind_(Kind::Text), text_("(null)") {}
    template <class T, std::enable_if_t<std::is_same_v<T, FXId>, int> = 0>
    FXFormatArg(const T& v) : kind_(Kind::Text), text_(FXDescription(v)) {}
    template <class T>
    FXFormatArg(const std::shared_ptr<T>& v) : kind_(Kind::Text), text_(FXDescription(FXWrap(v))), p_(v.get()) {}
    template <class T, std::enable_if_t<!std::is_same_v<std::remove_cv_t<T>, char>, int> = 0>
    FXFormatArg(T* v) : kind_(Kind::Pointer), p_(static_cast<const void*>(v)) {}

    Kind kind() const { return kind_; }
    std::int64_t asSigned() const;
    std::uint64_t asUnsigned() const;
    double asReal() const;
    std::string asText() const;
    const void* asPointer() const { return p_; }

private:
    Kind kind_ = Kind::Signed;
    std::int64_t i_ = 0;
    std::uint64_t u_ = 0;
    double d_ = 0;
    std::string text_;
    const void* p_ = nullptr;
};

std::string FXFormatList(std::string_view format, const std::vector<FXFormatArg>& args);

template <class... A>
std::string FXFormat(std::string_view format, const A&... args) {
    return FXFormatList(format, std::vector<FXFormatArg>{FXFormatArg(args)...});
}

// The pieces of `text` between occurrences of `separator` (empty pieces kept).
std::vector<std::string> FXSplit(const std::string& text, char separator);
