#pragma once
// A page laid out and drawn: the only door to the HTML and CSS engine, so
// that a later engine changes this folder alone. It reads the page as HTML
// whose elements carry their document numbers (WebNode::writeForLayout), lays
// it out at a width in points, draws any part of it on Cairo with Pango and
// the platform's fonts, and answers what lies under a point and where a node
// shows. Pictures and style sheets come from outside (Resources): a layout
// asks for them and is read again when they arrive. Main thread only.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform {

class Image;
class WebNode;

// Something a person sees on the page and may act on.
struct PageItem {
    enum class Kind { Text, Link, Button, Field, Picture };
    Kind kind = Kind::Text;
    long node = 0;       // the element (for a text: the block that holds it)
    std::string text;    // as it reads, white space collapsed; a picture's alt text
    Rect frame;          // in page coordinates
};

class PageLayout {
public:
    struct Resources {
        // A picture by its absolute address: null until it has arrived (asking starts its load).
        std::function<std::shared_ptr<Image>(const std::string& url)> picture;
        // A style sheet's text by its absolute address, when it has arrived.
        std::function<std::optional<std::string>(const std::string& url)> styleSheet;
        // Turns an address the page writes into an absolute one, against `base` (the page's when empty).
        std::function<std::string(const std::string& base, const std::string& url)> resolve;
        // A field's shown value, and whether a box is ticked.
        std::function<std::string(long node)> fieldValue;
        std::function<bool(long node)> fieldChecked;
    };

    explicit PageLayout(Resources resources);
    ~PageLayout();
    PageLayout(const PageLayout&) = delete;
    PageLayout& operator=(const PageLayout&) = delete;

    // Reads the page again (numbered HTML) and lays it out at `width` points
    // in a window `viewportHeight` high.
    void load(const std::string& numberedHTML, double width, double viewportHeight);
    // The words of an element that holds only text, changed where they are
    // (restyled and laid out again with the next relayout). False when the
    // element is not one whose words can change so: the page is read again.
    bool setTextOf(long node, const std::string& text);
    // A change of the page's document, followed in the kept tree (laid out
    // again with the next relayout): an element's attributes or state (it and
    // all inside it are styled anew), or which children it has (the new ones
    // are made and styled, the others stay as they are). The siblings are
    // styled anew too where the page's style sheets match by place among
    // them. False when the layout cannot follow it so (a style sheet added,
    // a table's part the engine had boxed): the page is read again.
    enum class Change { Element, Children };
    bool follow(const WebNode& node, Change change);
    // How many times a page was read whole (load), against changes followed in place.
    std::uint64_t pagesRead() const;
    // Lays out the same page at another width.
    void relayout(double width, double viewportHeight);
    Size contentSize() const;
    // Draws the part `visible` (page coordinates) with the page's origin at the context's.
    void draw(cairo_t* cr, const Rect& visible) const;

    // The innermost numbered element under the point (page coordinates).
    std::optional<long> nodeAt(Point p) const;
    // Where the element shows (its border box; an inline element: the union of its lines).
    std::optional<Rect> frameOf(long node) const;
    bool isShown(long node) const;
    // The letters the page gives an element (a field's control takes them):
    // size in points, colour, and the face it names (empty: the phone's own).
    struct TextStyle {
        double size = 15;
        Color color = Color::black();
        std::string family;
        double inset = 6;  // from a field's left edge to where the page draws its words
    };
    // The text field whose native control is over it (0: none): the page
    // draws its box and not its words. Every other field shows its value, or
    // its placeholder, as the page's own letters.
    void setFieldBeingEdited(long node);
    std::optional<TextStyle> textStyleOf(long node) const;
    // The texts, links, buttons, fields and pictures that show, in reading order.
    std::vector<PageItem> items() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
