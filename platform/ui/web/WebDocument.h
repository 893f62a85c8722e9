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

// A block of the page's text as a person reads it: a heading (level 1–6) or
// a paragraph (level 0), its white space collapsed.
struct WebBlock {
    int heading = 0;
    std::string text;

    bool operator==(const WebBlock&) const = default;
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
    std::vector<WebBlock> blocks;      // the same text in its headings and paragraphs

    // `charset` as the server named it ("" for UTF-8).
    static WebDocument parseHTML(const std::string& html, const std::string& url, const std::string& charset = "");
    static WebDocument plainText(const std::string& text);

    // The elements as the page script's document sees them.
    Value elementsValue() const;
};

}  // namespace platform
