#include "tools/protoc-gen-builder/Naming.h"

#include <cctype>

namespace buildergen {
namespace {
bool isUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
char toUpper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char toLower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
}  // namespace

std::string rootClassName(std::string_view fileBaseName) {
    std::string name(fileBaseName);
    for (std::size_t i = name.size(); i-- > 1;) {
        // Compare with the original letter before it, so that a run of
        // capitals keeps only its first: "RTF" -> "Rtf".
        if (isUpper(fileBaseName[i]) && isUpper(fileBaseName[i - 1])) name[i] = toLower(name[i]);
    }
    if (!name.empty()) name[0] = toUpper(name[0]);
    return name + "Root";
}

std::string fileBaseName(std::string_view protoPath) {
    const auto slash = protoPath.find_last_of('/');
    if (slash != std::string_view::npos) protoPath.remove_prefix(slash + 1);
    if (protoPath.ends_with(".proto")) protoPath.remove_suffix(6);
    return std::string(protoPath);
}

std::string camelCase(std::string_view name) {
    std::string out;
    bool upperNext = false;
    for (char c : name) {
        if (c == '_') {
            upperNext = !out.empty();
            continue;
        }
        out.push_back(upperNext ? toUpper(c) : c);
        upperNext = false;
    }
    return out;
}

std::string capitalised(std::string_view name) {
    std::string out(name);
    if (!out.empty()) out[0] = toUpper(out[0]);
    return out;
}

std::string lowerFirst(std::string_view name) {
    std::string out(name);
    if (!out.empty()) out[0] = toLower(out[0]);
    return out;
}

std::string defaultReplyName(std::string_view messageName) { return lowerFirst(messageName) + "Rsp"; }

std::string cIdentifier(std::string_view text) {
    std::string out;
    if (!text.empty() && std::isdigit(static_cast<unsigned char>(text.front()))) out.push_back('_');
    for (char c : text) out.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    return out;
}

bool isCppKeyword(std::string_view word) {
    static constexpr std::string_view kKeywords[] = {
        "NULL", "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case",
        "catch", "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const", "consteval",
        "constexpr", "constinit", "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype",
        "default", "delete", "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern",
        "false", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new",
        "noexcept", "not", "not_eq", "nullptr", "operator", "or", "or_eq", "private", "protected", "public",
        "register", "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static",
        "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local", "throw", "true",
        "try", "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile",
        "wchar_t", "while", "xor", "xor_eq", "assert", "errno", "major", "minor"};
    for (auto keyword : kKeywords) {
        if (keyword == word) return true;
    }
    return false;
}

// The words that protoc 3.21's C++ generator mangles with a trailing "_".
bool isProtocKeyword(std::string_view word) {
    static constexpr std::string_view kKeywords[] = {
        "NULL", "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case",
        "catch", "char", "class", "compl", "const", "constexpr", "const_cast", "continue", "decltype", "default",
        "delete", "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float",
        "for", "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not",
        "not_eq", "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register",
        "reinterpret_cast", "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast",
        "struct", "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid",
        "typename", "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "xor",
        "xor_eq"};
    for (auto keyword : kKeywords) {
        if (keyword == word) return true;
    }
    return false;
}

std::string protocAccessorName(std::string_view fieldName) {
    std::string out;
    for (char c : fieldName) out.push_back(toLower(c));
    if (isProtocKeyword(out)) out.push_back('_');
    return out;
}

}  // namespace buildergen
