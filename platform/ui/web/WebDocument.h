#pragma once
// What the engine knows of a loaded page: its title and base, its scripts in
// document order, the elements scripts and callers reach (anything with an id,
// links, frames), and its text. Read from HTML with libxml2's forgiving parser.
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace platform {

struct WebElement {
    std::string tag;                   // lower case
    Value attributes = Value::object();
    std::string text;
};

struct WebScript {
    std::optional<std::string> src;    // as written in the page
    std::string text;
};

struct WebDocument {
    std::string title;
    std::string baseHref;              // <base href>, as written
    std::string bodyOnload;            // <body onload="...">
    std::vector<WebScript> scripts;
    std::vector<WebElement> elements;
    std::string text;                  // the body's text, without scripts and styles

    // `charset` as the server named it ("" for UTF-8).
    static WebDocument parseHTML(const std::string& html, const std::string& url, const std::string& charset = "");
    static WebDocument plainText(const std::string& text);

    // The elements as the page script's document sees them.
    Value elementsValue() const;
};

}  // namespace platform
