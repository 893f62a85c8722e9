#pragma once
// The pieces every request codec of the cloud service shares: the text
// conversions of reply values, element lookups over a parsed reply, and the
// three body forms. Values reach a body only through the XML writer; only the
// fixed declaration text of the declared form is put in front of it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FXCore/X/Foundation/FXTypes.h"

class FXDictionary;
class FXXmlElement;
class FXXmlNode;
class NDHttpRequest;
class PageToken;

class NDXmlCodec {
public:
    using Text = std::optional<std::string>;
    using Node = std::shared_ptr<FXXmlNode>;
    using Element = std::shared_ptr<FXXmlElement>;

    // --- reply values
    // Leading blanks, an optional sign, then digits; no digits 0; clamped.
    static std::int64_t int32Of(const std::string& text);
    static std::int64_t int64Of(const std::string& text);
    // Y, y, T, t or a digit 1 to 9 after blanks, a sign and leading zeros.
    static bool boolOf(const std::string& text);
    // The encoding repair of names: text that fits ISO Latin-1 is read again as
    // UTF-8 (absent when those bytes are not UTF-8); other text stays.
    static Text nameOf(const Text& text);
    static Text nameOf(Text&& text);
    // The same conversions of a dictionary value that is a text or a number.
    static Text textOf(const FXId& value);
    static std::int64_t int32Of(const FXId& value);
    static std::int64_t int64Of(const FXId& value);
    static bool boolOf(const FXId& value);

    // Secrets inside request and reply bodies (link access codes, passwords,
    // answers, session IDs) as "***", for trace lines.
    static std::string masked(const std::string& xml);

    // --- lookups; a child is a direct child element of exactly that name
    static Node firstChild(const Node& element, const char* name);
    static Node lastChild(const Node& element, const char* name);
    static std::vector<Node> children(const Node& element, const char* name);
    static Text firstChildText(const Node& element, const char* name);
    static Text lastChildText(const Node& element, const char* name);
    // "//parent/name": elements named `name` whose parent is named `parent`,
    // anywhere below `root` (the root included), in document order.
    static Node firstOnPath(const Node& root, const char* parent, const char* name);
    static Node lastOnPath(const Node& root, const char* parent, const char* name);

    // --- the common frame of the object-form readers: parses the reply and
    // stores the root's result code attribute (when not empty) and description
    // attribute (whenever present); nothing for an absent or unparsable reply.
    static Node readRootAttributes(const Text& reply, const std::shared_ptr<FXDictionary>& output);
    // The reply's root element; nothing for an absent or unparsable reply, with
    // the XML parser's error code in `error` (-1 when it names none).
    static Node parse(const Text& reply, int* error);

    // --- building
    static Element element(const char* name);
    // Root `name` and, in `request`, its `name`+"Req" element for the caller
    // to fill and add.
    static Element withRequest(const char* name, Element* request);
    // An element with one text node, empty when the text is absent.
    static Element text(const char* name, const Text& value);
    static Element number(const char* name, std::int64_t value);
    // A list element with its `length` attribute and one entry per text.
    static Element list(const char* name, const char* entry, const std::vector<std::string>& values);
    static void add(const Element& parent, const Element& child);
    static void addText(const Element& parent, const char* name, const Text& value);
    static void addNumber(const Element& parent, const char* name, std::int64_t value);
    // Only when present (the builders' "only when set").
    static void addTextIfPresent(const Element& parent, const char* name, const Text& value);
    // `pageToken` with its four numbers, only when there is one.
    static void addPageTokenIfPresent(const Element& parent, const std::shared_ptr<PageToken>& page);
    // A builder's record, or an empty one when the input holds none.
    template <class T>
    static std::shared_ptr<T> orEmpty(const std::shared_ptr<T>& record) {
        return record ? record : std::make_shared<T>();
    }

    // The three body forms.
    static std::string documentText(const Element& root);
    static std::string bareText(const Element& root);
    static std::string declaredText(const Element& root);
    static std::shared_ptr<NDHttpRequest> requestWithBody(std::string body);
};
