#include "FXCore/X/Foundation/FXFormat.h"

#include <cstdio>

std::int64_t FXFormatArg::asSigned() const {
    switch (kind_) {
        case Kind::Signed: return i_;
        case Kind::Unsigned: return static_cast<std::int64_t>(u_);
        case Kind::Real: return static_cast<std::int64_t>(d_);
        case Kind::Pointer: return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(p_));
        case Kind::Text: return 0;
    }
    return 0;
}

std::uint64_t FXFormatArg::asUnsigned() const {
    return kind_ == Kind::Unsigned ? u_ : static_cast<std::uint64_t>(asSigned());
}

double FXFormatArg::asReal() const {
    switch (kind_) {
        case Kind::Real: return d_;
        case Kind::Unsigned: return static_cast<double>(u_);
        default: return static_cast<double>(asSigned());
    }
}

std::string FXFormatArg::asText() const {
    switch (kind_) {
        case Kind::Text: return text_;
        case Kind::Signed: return std::to_string(i_);
        case Kind::Unsigned: return std::to_string(u_);
        case Kind::Real: {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%g", d_);
            return buf;
        }
        case Kind::Pointer: {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%p", p_);
            return buf;
        }
    }
    return {};
}

namespace {

template <class V>
std::string printOne(const std::string& spec, V value) {
    char small[128];
    int n = std::snprintf(small, sizeof small, spec.c_str(), value);
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, n);
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), spec.c_str(), value);
    big.resize(static_cast<std::size_t>(n));
    return big;
}

}  // namespace

std::string FXFormatList(std::string_view format, const std::vector<FXFormatArg>& args) {
    std::string out;
    std::size_t next = 0;
    auto take = [&]() -> const FXFormatArg* { return next < args.size() ? &args[next++] : nullptr; };
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c != '%') {
            out += c;
            continue;
        }
        std::size_t start = i++;
        // flags, width, precision
        std::string flagsWidth;
        while (i < format.size() && std::string_view("-+ #0123456789.*").find(format[i]) != std::string_view::npos) {
            flagsWidth += format[i];
            ++i;
        }
        // length modifiers are dropped: every integer goes through 64 bits
        while (i < format.size() && std::string_view("hlqLjzt").find(format[i]) != std::string_view::npos) ++i;
        if (i >= format.size()) {
            out.append(format.substr(start));
            break;
        }
        char conv = format[i];
        if (conv == '%') {
            out += '%';
            continue;
        }
        const FXFormatArg* arg = take();
        std::string spec = "%" + flagsWidth;
        switch (conv) {
            case '@':
            case 's': {
                std::string text = arg ? arg->asText() : std::string("(null)");
                out += flagsWidth.empty() ? text : printOne(spec + "s", text.c_str());
                break;
            }
            case 'd':
            case 'i':
                out += printOne(spec + "lld", static_cast<long long>(arg ? arg->asSigned() : 0));
                break;
            case 'u':
            case 'x':
            case 'X':
            case 'o':
                out += printOne(spec + "ll" + conv, static_cast<unsigned long long>(arg ? arg->asUnsigned() : 0));
                break;
            case 'c':
                out += printOne(spec + "c", static_cast<int>(arg ? arg->asSigned() : 0));
                break;
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case 'g':
            case 'G':
                out += printOne(spec + conv, arg ? arg->asReal() : 0.0);
                break;
            case 'p':
                out += printOne(spec + "p", arg ? arg->asPointer() : nullptr);
                break;
            default:
                out.append(format.substr(start, i - start + 1));
                break;
        }
    }
    return out;
}

std::vector<std::string> FXSplit(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}
