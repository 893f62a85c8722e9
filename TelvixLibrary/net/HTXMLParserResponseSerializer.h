#pragma once
// Reads an XML reply into a dictionary: each child element a key holding its
// content, repeated children an array under one key, an element of text only
// that text, attributes as "_"-keys, the text of an element that also has
// attributes or children under "__text", the root element's name under
// "__name"; white space trimmed, empty elements and comments dropped.
#include <optional>
#include <set>
#include <string>

#include "platform/foundation/ValueForward.h"

namespace platform {
struct HttpResponse;
}

class HTXMLParserResponseSerializer {
public:
    static HTXMLParserResponseSerializer serializer() { return HTXMLParserResponseSerializer(); }
    // Accepts "application/xml" and "text/xml".
    HTXMLParserResponseSerializer();

    std::set<std::string>& acceptableContentTypes() { return types_; }
    const std::set<std::string>& acceptableContentTypes() const { return types_; }

    // The dictionary, or nothing with the error's text: a status outside
    // 200-299, a content type not accepted, or a body that is no XML.
    std::optional<platform::Value> responseObjectForResponseDataError(const platform::HttpResponse& response,
                                                                      std::string* error) const;

    // The dictionary of an XML text; nothing when it does not parse.
    static std::optional<platform::Value> dictionaryForXMLData(std::string_view xml);

private:
    std::set<std::string> types_;
};
