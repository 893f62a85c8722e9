/*
 * Lays out and draws an HTML page with litehtml, measuring text with Pango and painting on Cairo.
 * load reads numbered HTML and indexes the elements by node number, and the other methods look
 * them up by that number. setTextOf and follow patch the kept tree when the document changes; they
 * only alter it, so relayout has to run before sizes, frames or drawing reflect the change. A
 * false from either means the change could not be taken in place. Form fields pass through the
 * engine as pictures with a made-up address, which the container recognises when it is asked to
 * measure or paint them.
 */
#include "platform/ui/web/layout/PageLayout.h"

#include <litehtml.h>
#include <litehtml/el_before_after.h>
#include <litehtml/el_image.h>
#include <litehtml/el_link.h>
#include <litehtml/el_space.h>
#include <litehtml/el_style.h>
#include <litehtml/el_text.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <regex>
#include <set>
#include <unordered_map>

#include "platform/foundation/Settings.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/web/WebNode.h"
#include "platform/ui/web/detail/AsciiLowercase.h"
#include "platform/ui/web/layout/UserAgentStyle.h"

namespace platform {

namespace {

// A field's made-up picture address is this prefix and its node number, so node 12 has
// "pelix-field:12". fieldNumber reads the number back, and picture() refuses such addresses so
// they never reach the page's resources.
constexpr const char* kFieldScheme = "pelix-field:";
// Carries the document's node number on each element. make() drops document attributes starting
// with "data-pelix-" and then writes this one itself, so a page cannot displace the number.
constexpr const char* kNodeAttribute = "data-pelix-node";
constexpr int kFieldTextInset = 6;  // a field's words from its content box's edge

// One context serves all pages and is never destroyed, so the built-in style sheet is parsed once.
// style() and styles() read that same sheet when they restyle part of a page.
litehtml::context& engineContext() {
    static litehtml::context* context = [] {
        auto* c = new litehtml::context();
        c->load_master_stylesheet(userAgentStyleSheet());
        return c;
    }();
    return *context;
}

// Zero means the element has no number: words, generated boxes and anything else the document does
// not name. Callers test for zero before using the result as a key.
long nodeNumber(const litehtml::element& e) {
    const char* v = e.get_attr(kNodeAttribute);
    return v ? std::atol(v) : 0;
}

using detail::asciiLowercase;

// What kind of field an element is: an input's type, else its tag.
std::string fieldKindOf(const litehtml::element& e) {
    const std::string tag = asciiLowercase(e.get_tagName() ? e.get_tagName() : "");
    if (tag != "input") return tag;
    const char* type = e.get_attr("type");
    // A missing type and an empty one both read as "text", the default in HTML.
    return asciiLowercase(type && *type ? type : "text");
}

// A field's own height: a box to tick, a text area's rows (three unless it says), else a line.
int fieldHeightOf(const litehtml::element& e) {
    const std::string kind = fieldKindOf(e);
    if (kind == "checkbox" || kind == "radio") return 18;
    if (kind == "textarea") {
        const char* rows = e.get_attr("rows");
        // A rows value that is not a number parses as 0 and is raised to 1, and rows="100" is cut
        // to 40.
        const long lines = rows ? std::clamp(std::strtol(rows, nullptr, 10), 1L, 40L) : 3L;
        // Each line takes 18 and the edges 10 together, so the default three rows give 3 * 18 + 10
        // = 64.
        return static_cast<int>(lines * 18 + 10);
    }
    return 32;
}

// A form field: a replaced box of its own size, whose look the container
// draws (and over which the web view puts a native control). Its height is
// its own unless the page gives one: a width the page gives (100%, say)
// does not stretch it as it would a picture.
class FieldElement : public litehtml::el_image {
public:
    using litehtml::el_image::el_image;
    // The address and height must be set before the base class reads the attributes, because that
    // is where it takes a picture's source and size. A height the page wrote is left alone;
    // otherwise fieldHeightOf supplies it. A field without a number gets "pelix-field:0".
    void parse_attributes() override {
        const char* n = get_attr(kNodeAttribute);
        set_attr("src", (std::string(kFieldScheme) + (n ? n : "0")).c_str());
        if (!get_attr("height")) set_attr("height", std::to_string(fieldHeightOf(*this)).c_str());
        litehtml::el_image::parse_attributes();
    }
};


// A setting below 1, or one that reads as 0, counts as 1, so a ratio is never compared with an
// empty scale.
double deviceScale() { return std::max(1.0, Settings::shared().real("ui.screen_scale")); }

// The engine reads no resolution in a media query (nor the device-pixel-ratio
// features): each such condition is decided here, against the phone's scale,
// and written as a width condition that is always or never met.
std::string resolutionQueriesDecided(std::string css) {
    // Sheets with none of these words skip the regular expression and come back unchanged.
    if (css.find("dppx") == std::string::npos && css.find("pixel-ratio") == std::string::npos &&
        css.find("resolution") == std::string::npos)
        return css;
    // The groups used below are 2 (min- or max-), 5 (the number) and 6 (the unit). The separate
    // inner "-moz-" is there for the spelling "min--moz-device-pixel-ratio", where the vendor
    // prefix follows the bound.
    static const std::regex condition(
        R"(\(\s*(-webkit-|-moz-)?(min-|max-)?(-moz-)?(device-pixel-ratio|resolution)\s*:\s*([0-9]*\.?[0-9]+)\s*(dppx|dpi|dpcm|x)?\s*\))",
        std::regex::icase);
    const double scale = deviceScale();
    std::string out;
    auto last = css.cbegin();
    for (std::sregex_iterator it(css.begin(), css.end(), condition), end; it != end; ++it) {
        const std::smatch& m = *it;
        const std::string unit = detail::asciiLowercase(m[6].str());
        double ratio = std::stod(m[5].str());
        // Ratios are counted in pixels per CSS pixel, 96 to the inch: 192dpi gives 2, and 75.6dpcm
        // gives 75.6 * 2.54 / 96, about 2. The units dppx and x, and a bare number, are ratios
        // already.
        if (unit == "dpi") ratio /= 96;
        else if (unit == "dpcm") ratio = ratio * 2.54 / 96;
        const std::string bound = detail::asciiLowercase(m[2].str());
        // At scale 2, "min-" with 1.5 is met and "max-" with 1.5 is not; without a bound the two
        // must be equal. The small tolerance absorbs the rounding left by the unit conversions.
        const bool met = bound == "min-" ? scale >= ratio - 1e-6 : bound == "max-" ? scale <= ratio + 1e-6 : std::abs(scale - ratio) < 1e-6;
        out.append(last, css.cbegin() + m.position());
        // The width handed to the engine is at least 1, since load and relayout clamp it, so
        // "max-width: 0px" can never be met and "min-width: 0px" always is.
        out += met ? "(min-width: 0px)" : "(max-width: 0px)";
        last = css.cbegin() + m.position() + m.length();
    }
    // Copies what follows the last condition; with no match at all this is the whole sheet.
    out.append(last, css.cend());
    return out;
}

// The page's style sheets as the engine took them, in order: a changed part
// of the page is styled anew with the same sheets (the engine keeps its own
// out of reach).
struct SheetLog {
    struct Sheet {
        std::string text, baseurl, media;
    };
    // Order matters: styles() reads the sheets again in this order, and between rules of equal
    // weight the later one wins. load empties the list before a new page fills it.
    std::vector<Sheet> sheets;
    // Gives a sheet to the engine and notes the same text, address and media. Both kinds of style
    // element must go through here, since a sheet the engine has but the log lacks would be
    // missing from parts of the page styled later. The log is found through the document's
    // container, which is the layout's Impl.
    static void take(const litehtml::element& e, const std::string& text, const std::string& baseurl, const std::string& media) {
        auto document = e.get_document();
        document->add_stylesheet(text.c_str(), baseurl.empty() ? nullptr : baseurl.c_str(), media.empty() ? nullptr : media.c_str());
        if (auto* log = dynamic_cast<SheetLog*>(document->container())) log->sheets.push_back({text, baseurl, media});
    }
};

// A style element whose sheet's resolution queries are decided (see resolutionQueriesDecided).
class StyleElement : public litehtml::el_style {
public:
    using litehtml::el_style::el_style;
    // The text is only collected, not kept as a child. It arrives piece by piece while the tree is
    // built, and parse_attributes then uses the whole of it.
    bool appendChild(const litehtml::element::ptr& el) override {
        if (el) el->get_text(text_);
        return true;
    }
    void parse_attributes() override {
        // The engine does not weigh the element's media: a sheet with no
        // rule of its own starting with "@" is read as a media block of it.
        std::string css = text_;
        // With media="print", the sheet "p{color:red}" becomes "@media print{p{color:red}}". A
        // blank media or "all" needs no wrapping.
        if (media_.find_first_not_of(" \t\n") != std::string::npos && asciiLowercase(media_) != "all" && css.find('@') == std::string::npos)
            css = "@media " + media_ + "{" + css + "}";
        // The media argument stays empty because the condition is by now part of the text, and the
        // log therefore holds the sheet in its final form.
        SheetLog::take(*this, resolutionQueriesDecided(css), "", "");
    }
    // The engine's style element keeps no attributes: its media is kept here.
    void set_attr(const litehtml::tchar_t* name, const litehtml::tchar_t* value) override {
        // Other attributes are dropped here, the node number among them, so a style element does
        // not appear in the index of elements.
        if (name && value && asciiLowercase(name) == "media") media_ = value;
    }

private:
    std::string text_, media_;
};

// A linked style sheet, taken as the engine takes it, and noted.
class LinkElement : public litehtml::el_link {
public:
    using litehtml::el_link::el_link;
    void parse_attributes() override {
        auto document = get_document();
        const char* rel = get_attr("rel");
        const char* href = get_attr("href");
        if (rel && asciiLowercase(rel) == "stylesheet" && href && *href) {
            litehtml::tstring text, baseurl;
            // baseurl goes in empty, so href resolves against the page, and comes back as the
            // sheet's own address, against which the pictures it names are resolved.
            document->container()->import_css(text, href, baseurl);
            // An empty sheet is not logged and falls through to link(), as other kinds of link do;
            // that does nothing in this container.
            if (!text.empty()) {
                SheetLog::take(*this, text, baseurl, get_attr("media", ""));
                return;
            }
        }
        document->container()->link(document, shared_from_this());
    }
};

// Whether a selector's match depends on an element's siblings (its place
// among them, or the one before it): a change of children then styles the
// siblings anew too.
bool dependsOnSiblings(const litehtml::css_selector& selector) {
    // Walks the selector from its rightmost part to the left. "h1 + p" and "li:first-child" answer
    // true, "div p" false. The pseudo-class test matches by part of the name, so "child" also
    // covers nth-child, last-child and only-child.
    for (const litehtml::css_selector* at = &selector; at; at = at->m_left.get()) {
        if (at->m_left && (at->m_combinator == litehtml::combinator_adjacent_sibling || at->m_combinator == litehtml::combinator_general_sibling))
            return true;
        for (const auto& a : at->m_right.m_attrs)
            if (a.condition == litehtml::select_pseudo_class && (a.val.find("child") != std::string::npos || a.val.find("of-type") != std::string::npos))
                return true;
    }
    return false;
}

// A text's words and spaces, as the engine makes them of a page's text.
litehtml::elements_vector wordsOf(const std::string& text, const litehtml::document::ptr& doc) {
    // "ab c中文" becomes the word "ab", a space, then the words "c", "中" and "文". The elements come
    // back without a parent or style: the caller sets the parent and then has their styles parsed.
    litehtml::elements_vector words;
    std::string word;
    auto flush = [&] {
        if (!word.empty()) words.push_back(std::make_shared<litehtml::el_text>(word.c_str(), doc));
        word.clear();
    };
    for (const char* at = text.c_str(); *at;) {
        const gunichar c = g_utf8_get_char_validated(at, -1);
        // A byte that does not begin a valid UTF-8 character is taken alone, so the loop still
        // moves forward and the byte stays in its word.
        const char* next = c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2) ? at + 1 : g_utf8_next_char(at);
        const std::string piece(at, next);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
            flush();
            // Each white-space character gets an element of its own; runs are not collapsed here.
            words.push_back(std::make_shared<litehtml::el_space>(piece.c_str(), doc));
        } else if (c >= 0x4E00 && c <= 0x9FCC) {
            // The first flush ends a word in progress and the second closes the ideograph, so it
            // stands alone and a line may break on either side of it.
            flush();
            word = piece;
            flush();
        } else {
            word += piece;
        }
        at = next;
    }
    flush();
    return words;
}

// Punctuation that a line may not start with, and that it may not end with
// (the line-breaking rules of Chinese text).
bool closesLine(gunichar c) {
    // Holds both full-width and ASCII marks. The ASCII ones matter where they touch an ideograph,
    // since the caller joins only where one side is at U+3000 or above.
    static const std::u32string closing = U"\u3002\u3001\uFF0C\uFF1A\uFF1B\uFF01\uFF1F\uFF09\u300D\u300F\u3011\u3015\u3009"
                                          U"\u300B\u201D\u2019\uFF0E\u2026\u2014\uFF5E\u30FB\uFF05\u3017\u3019\uFF3D\uFF5D"
                                          U",.;:!?)]}%";
    return closing.find(static_cast<char32_t>(c)) != std::u32string::npos;
}
bool opensLine(gunichar c) {
    static const std::u32string opening = U"\uFF08\u300C\u300E\u3010\u3014\u3008\u300A\u201C\u2018\u3016\u3018\uFF3B\uFF5B([{";
    return opening.find(static_cast<char32_t>(c)) != std::u32string::npos;
}

// A space element is a kind of text element in the engine, so it has to be ruled out by name.
bool isWord(const litehtml::element::ptr& e) {
    return e && dynamic_cast<litehtml::el_text*>(e.get()) && !dynamic_cast<litehtml::el_space*>(e.get());
}

// The engine makes every ideograph a word of its own, so a line may break
// before "。" or after "（": such punctuation is joined to the word it keeps to.
void keepPunctuationWithItsWord(const litehtml::element::ptr& parent, bool inside = true) {
    // Works on one parent's list of children, joining only words that are direct neighbours in it.
    // With `inside` it first descends into child elements; rechild passes false because the
    // elements it kept were joined before and style() joins inside the new ones.
    auto* tag = dynamic_cast<litehtml::html_tag*>(parent.get());
    if (!tag) return;
    auto& children = tag->children();
    std::size_t wordCount = 0;
    for (const auto& c : children) {
        if (isWord(c)) ++wordCount;
        else if (inside) keepPunctuationWithItsWord(c);
    }
    if (wordCount < 2) return;
    // Each word's text read once: most pages have many words and few to join.
    std::vector<std::string> texts(children.size());
    // texts, words and children share one index, so an erase in one must be matched in the other
    // two.
    std::vector<bool> words(children.size());
    for (std::size_t i = 0; i < children.size(); ++i)
        if ((words[i] = isWord(children[i]))) children[i]->get_text(texts[i]);
    bool joined = false;
    // After a join the index stays put, so the longer word is tried against its next neighbour.
    // "（", "中", "文", "）", "。" ends as "（中" and "文）。".
    for (std::size_t i = 0; i + 1 < children.size();) {
        if (words[i] && words[i + 1] && !texts[i].empty() && !texts[i + 1].empty()) {
            const std::string& left = texts[i];
            const std::string& right = texts[i + 1];
            const gunichar first = g_utf8_get_char(right.c_str());
            // Stepping back from the end is valid because both texts were just checked to be
            // non-empty.
            const gunichar last = g_utf8_get_char(g_utf8_prev_char(left.c_str() + left.size()));
            // Only where the engine split: ideographs and the punctuation between them.
            const bool cjkSplit = first >= 0x3000 || last >= 0x3000;
            if (cjkSplit && (closesLine(first) || opensLine(last))) {
                texts[i] = left + right;
                auto merged = std::make_shared<litehtml::el_text>(texts[i].c_str(), parent->get_document());
                // The new word needs its parent before parse_styles runs below, because a text
                // takes its font and colour from the element that holds it.
                merged->parent(parent);
                children[i] = merged;
                children.erase(children.begin() + static_cast<long>(i) + 1);
                texts.erase(texts.begin() + static_cast<long>(i) + 1);
                words.erase(words.begin() + static_cast<long>(i) + 1);
                joined = true;
                continue;
            }
        }
        ++i;
    }
    // The joined words are new elements with no font or width yet. Parsing the styles of this
    // parent's words measures them before the next render.
    if (joined)
        for (auto& c : children)
            if (isWord(c)) c->parse_styles(false);
}

// A font as the engine holds it: it sees only the pointer, as a number. create_font makes it, and
// delete_font releases both Pango objects and the handle. Ascent and descent are whole pixels,
// rounded up.
struct FontHandle {
    PangoFontDescription* description = nullptr;
    std::string family;  // the face the page named; empty: the phone's own
    PangoLayout* measure = nullptr;
    unsigned decoration = 0;
    int ascent = 0, descent = 0;
};

// One entry of the clip stack kept by set_clip and del_clip, in the coordinates of the drawing.
struct Clip {
    litehtml::position box;
    litehtml::border_radiuses radius;
};

// Adds the outline to the current path and paints nothing; the caller fills it or clips to it.
// Corners are circular, using the horizontal radii, each held to half the shorter side: radius 50
// on a 40 by 20 box becomes 10.
void roundedRect(cairo_t* cr, const litehtml::position& p, const litehtml::border_radiuses& r) {
    const double x = p.x, y = p.y, w = p.width, h = p.height;
    const double tl = std::min<double>(r.top_left_x, std::min(w, h) / 2), tr = std::min<double>(r.top_right_x, std::min(w, h) / 2);
    const double br = std::min<double>(r.bottom_right_x, std::min(w, h) / 2), bl = std::min<double>(r.bottom_left_x, std::min(w, h) / 2);
    if (tl <= 0 && tr <= 0 && br <= 0 && bl <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    // Starts a separate outline. Without it cairo_arc would draw a line from the current point,
    // which would tie the inner edge of a border ring to the outer one.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - tr, y + tr, tr, -M_PI / 2, 0);
    cairo_arc(cr, x + w - br, y + h - br, br, 0, M_PI / 2);
    cairo_arc(cr, x + bl, y + h - bl, bl, M_PI / 2, M_PI);
    cairo_arc(cr, x + tl, y + tl, tl, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

bool sameColor(const litehtml::web_color& a, const litehtml::web_color& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

void setColor(cairo_t* cr, const litehtml::web_color& c) {
    cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0);
}

}  // namespace

// The engine's drawing and measuring, on Cairo and Pango.
struct PageLayout::Impl final : litehtml::document_container, SheetLog {
    Resources resources;
    litehtml::document::ptr document;
    // The elements of the current tree by node number. number() fills it, forget() takes out what
    // leaves the tree, and load empties it.
    std::unordered_map<long, litehtml::element::ptr> elements;
    double width = 320, viewportHeight = 480;
    double scale;  // device pixels to a point
    bool dirty = false;  // words changed since the last layout
    // The boxes whose lines run past their edge and end in an ellipsis, in
    // page coordinates, and the lines of them that have it in this drawing.
    std::vector<litehtml::position> ellipsisBoxes;
    // Pairs of a box's index in ellipsisBoxes and the middle height of a line. Cleared at the
    // start of each draw, or a second drawing would find every ellipsis already placed and omit
    // the words.
    std::set<std::pair<std::size_t, int>> ellipsisDrawn;

    // The engine reads no text-overflow: the boxes that ask for an ellipsis
    // and overflow are found after each layout, and their lines cut in draw_text.
    void findEllipsisBoxes() {
        ellipsisBoxes.clear();
        if (!document || !document->root()) return;
        // The furthest right edge of any word inside an element, however deeply nested, or 0 when
        // it has none.
        std::function<int(const litehtml::element::ptr&)> rightmost = [&](const litehtml::element::ptr& e) {
            int right = 0;
            for (std::size_t i = 0; i < e->get_children_count(); ++i) {
                auto c = e->get_child(static_cast<int>(i));
                if (dynamic_cast<litehtml::el_text*>(c.get())) {
                    const auto p = c->get_placement();
                    right = std::max(right, p.x + p.width);
                } else {
                    right = std::max(right, rightmost(c));
                }
            }
            return right;
        };
        std::function<void(const litehtml::element::ptr&)> walk = [&](const litehtml::element::ptr& e) {
            if (!e->is_visible()) return;
            // Only a box that clips its content is considered, since text-overflow has no effect
            // where overflow is visible.
            if (!dynamic_cast<litehtml::el_text*>(e.get()) && e->get_overflow() != litehtml::overflow_visible) {
                const char* overflow = e->get_style_property("text-overflow", false);
                if (overflow && asciiLowercase(overflow).find("ellipsis") != std::string::npos) {
                    const auto box = e->get_placement();
                    // A box at x 10 and 100 wide ends at 110: words reaching 130 put it on the
                    // list, words ending at 110 do not.
                    if (rightmost(e) > box.x + box.width) ellipsisBoxes.push_back(box);
                }
            }
            for (std::size_t i = 0; i < e->get_children_count(); ++i) walk(e->get_child(static_cast<int>(i)));
        };
        walk(document->root());
    }
    // Where a box's line runs past its edge, the word that reaches the
    // ellipsis' place keeps what fits before it and ends in "…"; the words
    // after it on the line are not drawn (an empty text).
    std::optional<std::pair<std::string, int>> cutForEllipsis(const std::string& text, FontHandle& f, const litehtml::position& pos) {
        // No result means the word is drawn as it is, an empty text means it is not drawn, and
        // otherwise the result holds the text to draw and the x to draw it from.
        static const std::string ellipsis = "\xE2\x80\xA6";
        for (std::size_t i = 0; i < ellipsisBoxes.size(); ++i) {
            const auto& box = ellipsisBoxes[i];
            const int middle = pos.y + pos.height / 2;  // a text's box may stand out of its line
            if (middle < box.y || middle >= box.y + box.height) continue;
            const auto font = reinterpret_cast<litehtml::uint_ptr>(&f);
            // The ellipsis sits against the right edge: in a box ending at 200, one 14 wide goes
            // at 186. A word that ends by 186 is left whole, even if the words after it overflow.
            const int right = box.x + box.width, place = right - text_width(ellipsis.c_str(), font);
            if (pos.x + pos.width <= place) continue;
            // The first word past the place claims the line; later ones find the pair already
            // there and are dropped. This counts on the words of a line being drawn from left to
            // right.
            if (!ellipsisDrawn.insert({i, middle}).second) return std::pair<std::string, int>{};
            std::string fits;
            for (const char* at = text.c_str(); *at && pos.x < place;) {
                const char* next = g_utf8_next_char(at);
                const std::string longer = fits + std::string(at, next);
                // The whole prefix is measured again for each added character, because shaping can
                // make a text's width differ from the sum of its letters.
                if (pos.x + text_width(longer.c_str(), font) > place) break;
                fits = longer;
                at = next;
            }
            // A word that starts beyond the place keeps none of its letters, and the ellipsis
            // moves back to fit: with the place at 186, a word at 190 becomes "…" drawn at 186.
            return std::pair<std::string, int>{fits + ellipsis, std::min(pos.x, place)};
        }
        return std::nullopt;
    }
    std::vector<Clip> clips;
    // Made on first use from the Cairo context being drawn to, then shared by draw_text and
    // drawField. PageLayout::draw releases it at the end, because the next pass may have a
    // different context. It is mutable since drawField is const.
    mutable PangoLayout* drawLayout = nullptr;  // for the draw pass under way

    explicit Impl(Resources r) : resources(std::move(r)), scale(deviceScale()) {}
    ~Impl() {
        document.reset();  // its fonts go back first
    }

    // Indexes an element and everything below it. An existing entry with the same number is
    // replaced, so a part made anew takes over from the old one.
    void number(const litehtml::element::ptr& e) {
        if (long n = nodeNumber(*e)) elements[n] = e;
        for (std::size_t i = 0; i < e->get_children_count(); ++i) number(e->get_child(static_cast<int>(i)));
    }

    // ---- fonts and text ----
    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight, litehtml::font_style italic,
                                   unsigned int decoration, litehtml::font_metrics* fm) override {
        auto* f = new FontHandle();
        const std::string faces = asciiLowercase(faceName ? faceName : "");
        // The first generic family the page names, as a browser reads the list.
        std::string family;
        // Names are compared in lower case without quotes or spaces, and unknown ones are passed
        // over: for "Some Face, Georgia, serif" the search stops at "georgia" and takes the serif
        // face.
        for (std::size_t at = 0; at <= faces.size() && family.empty();) {
            std::size_t end = faces.find(',', at);
            if (end == std::string::npos) end = faces.size();
            std::string face = faces.substr(at, end - at);
            face.erase(std::remove_if(face.begin(), face.end(), [](char c) { return c == '"' || c == '\'' || c == ' '; }), face.end());
            if (face == "monospace" || face.find("courier") != std::string::npos || face == "menlo" || face == "consolas") family = "DejaVu Sans Mono";
            else if (face == "serif" || face == "georgia" || face.find("times") != std::string::npos || face == "simsun" || face == "宋体") family = "Noto Serif CJK SC";
            else if (face == "sans-serif") family = "-";
            at = end + 1;
        }
        // "-" stands for sans-serif during the search: it ends the loop like a found face, so
        // "sans-serif, monospace" does not go on to monospace, and then becomes empty, meaning the
        // phone's own font.
        if (family == "-") family.clear();
        f->family = family;
        f->description = pango_font_description_from_string(family.empty() ? Font::systemFontOfSize(size).pangoDescription().c_str() : family.c_str());
        // An absolute size is in pixels, the engine's unit; an ordinary Pango size is in points
        // and would be scaled by the resolution. Size 0 is raised to 1.
        pango_font_description_set_absolute_size(f->description, std::max(1, size) * PANGO_SCALE);
        pango_font_description_set_weight(f->description, static_cast<PangoWeight>(std::clamp(weight, 100, 900)));
        pango_font_description_set_style(f->description, italic == litehtml::fontStyleItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        f->decoration = decoration;
        PangoContext* context = TextLayout::measuringContext();
        PangoFontMetrics* metrics = pango_context_get_metrics(context, f->description, nullptr);
        // Rounding up gives a line room for the whole letter; rounding down could cut off its top
        // or foot.
        f->ascent = static_cast<int>(std::ceil(pango_font_metrics_get_ascent(metrics) / double(PANGO_SCALE)));
        f->descent = static_cast<int>(std::ceil(pango_font_metrics_get_descent(metrics) / double(PANGO_SCALE)));
        pango_font_metrics_unref(metrics);
        f->measure = pango_layout_new(context);
        pango_layout_set_font_description(f->measure, f->description);
        if (fm) {
            fm->ascent = f->ascent;
            fm->descent = f->descent;
            fm->height = f->ascent + f->descent;
            fm->x_height = std::max(1, f->ascent / 2);
            // Spaces need drawing only in a decorated font, where the underline has to run on
            // between words.
            fm->draw_spaces = decoration != 0;
        }
        return reinterpret_cast<litehtml::uint_ptr>(f);
    }
    void delete_font(litehtml::uint_ptr hFont) override {
        auto* f = reinterpret_cast<FontHandle*>(hFont);
        if (!f) return;
        g_object_unref(f->measure);
        pango_font_description_free(f->description);
        delete f;
    }
    // Reuses the font's own layout, replacing its previous text. Widths are rounded to whole
    // pixels, the unit the engine lays out in.
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override {
        auto* f = reinterpret_cast<FontHandle*>(hFont);
        if (!f || !text) return 0;
        pango_layout_set_text(f->measure, text, -1);
        int w = 0, h = 0;
        pango_layout_get_size(f->measure, &w, &h);
        return static_cast<int>(std::lround(w / double(PANGO_SCALE)));
    }
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont, litehtml::web_color color,
                   const litehtml::position& pos) override {
        auto* cr = reinterpret_cast<cairo_t*>(hdc);
        auto* f = reinterpret_cast<FontHandle*>(hFont);
        if (!f || !text) return;
        cairo_save(cr);
        applyClip(cr);
        if (!drawLayout) drawLayout = pango_cairo_create_layout(cr);
        pango_layout_set_font_description(drawLayout, f->description);
        const auto cut = ellipsisBoxes.empty() ? std::nullopt : cutForEllipsis(text, *f, pos);
        // An empty cut means this line already has its ellipsis. The saved state still has to be
        // restored, or this word's clip would stay on for the rest of the page.
        if (cut && cut->first.empty()) {
            cairo_restore(cr);
            return;
        }
        pango_layout_set_text(drawLayout, cut ? cut->first.c_str() : text, -1);
        setColor(cr, color);
        cairo_move_to(cr, cut ? cut->second : pos.x, pos.y);
        pango_cairo_show_layout(cr, drawLayout);
        if (f->decoration) {
            cairo_set_line_width(cr, 1);
            auto line = [&](double y) {
                cairo_move_to(cr, pos.x, y);
                cairo_line_to(cr, pos.x + pos.width, y);
                cairo_stroke(cr);
            };
            // The baseline is at pos.y + ascent. The half places a line one unit thick exactly on
            // a row of units instead of across two.
            if (f->decoration & litehtml::font_decoration_underline) line(pos.y + f->ascent + 1.5);
            if (f->decoration & litehtml::font_decoration_linethrough) line(pos.y + f->ascent * 0.65);
            if (f->decoration & litehtml::font_decoration_overline) line(pos.y + 0.5);
        }
        cairo_restore(cr);
    }
    // There are 96 pixels and 72 points to the inch, so 12pt gives 16.
    int pt_to_px(int pt) const override { return static_cast<int>(std::lround(pt * 96.0 / 72.0)); }
    int get_default_font_size() const override { return 16; }
    const litehtml::tchar_t* get_default_font_name() const override { return "sans-serif"; }
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override {
        if (tt == litehtml::text_transform_none || text.empty()) return;
        gchar* out = tt == litehtml::text_transform_uppercase ? g_utf8_strup(text.c_str(), -1)
                     : tt == litehtml::text_transform_lowercase ? g_utf8_strdown(text.c_str(), -1)
                                                                : nullptr;
        // Only the first character changes: "hello" becomes "Hello". Text that does not begin with
        // valid UTF-8 stays as it was. The buffer is zeroed, so the character, at most six bytes,
        // is always terminated.
        if (tt == litehtml::text_transform_capitalize) {
            gunichar first = g_utf8_get_char_validated(text.c_str(), -1);
            if (first != static_cast<gunichar>(-1) && first != static_cast<gunichar>(-2)) {
                char buffer[8] = {};
                g_unichar_to_utf8(g_unichar_totitle(first), buffer);
                text = buffer + std::string(g_utf8_next_char(text.c_str()));
            }
            return;
        }
        if (out) {
            text = out;
            g_free(out);
        }
    }

    // ---- pictures, backgrounds, borders ----
    std::string absolute(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl) const {
        // A style sheet's own address resolves what it names; the page's, the rest.
        const std::string url = src ? src : "";
        // Without a resolver the address is returned as written. A null base becomes an empty one.
        return resources.resolve ? resources.resolve(baseurl ? baseurl : "", url) : url;
    }
    // Null covers an empty address, a field's made-up one, a layout with no source of pictures,
    // and a picture the source does not have. Callers then measure it as 0 by 0 or paint none.
    std::shared_ptr<Image> picture(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl) const {
        if (!src || !*src || std::strncmp(src, kFieldScheme, std::strlen(kFieldScheme)) == 0 || !resources.picture) return nullptr;
        return resources.picture(absolute(src, baseurl));
    }
    static std::optional<long> fieldNumber(const litehtml::tchar_t* src) {
        if (!src || std::strncmp(src, kFieldScheme, std::strlen(kFieldScheme)) != 0) return std::nullopt;
        return std::atol(src + std::strlen(kFieldScheme));
    }
    // Only asks for the picture and drops the answer; measuring and painting each look it up
    // again.
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) override { picture(src, baseurl); }
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override {
        // The size stays zero for a picture that is not there yet. A field is answered by number,
        // because the engine takes it for a picture of that address.
        sz.width = sz.height = 0;
        if (auto field = fieldNumber(src)) {
            const Size s = fieldSize(*field);
            sz.width = static_cast<int>(s.width);
            sz.height = static_cast<int>(s.height);
        } else if (auto image = picture(src, baseurl)) {
            sz.width = static_cast<int>(std::lround(image->size().width));
            sz.height = static_cast<int>(std::lround(image->size().height));
        }
    }
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override {
        auto* cr = reinterpret_cast<cairo_t*>(hdc);
        cairo_save(cr);
        applyClip(cr);
        // Two clips meet here: the rounded border box, so corners cut the background, and the
        // engine's clip box. The engine paints an image element as a background too, which is why
        // fields are drawn from this method.
        roundedRect(cr, bg.border_box, bg.border_radius);
        cairo_clip(cr);
        cairo_rectangle(cr, bg.clip_box.x, bg.clip_box.y, bg.clip_box.width, bg.clip_box.height);
        cairo_clip(cr);
        if (bg.image.empty()) {
            if (bg.color.alpha) {
                setColor(cr, bg.color);
                cairo_paint(cr);
            }
        } else if (auto field = fieldNumber(bg.image.c_str())) {
            drawField(cr, *field, bg.clip_box);
        } else if (auto image = picture(bg.image.c_str(), bg.baseurl.c_str())) {
            // The colour goes under the picture and shows through its transparent parts and
            // wherever it does not reach.
            if (bg.color.alpha) {
                setColor(cr, bg.color);
                cairo_paint(cr);
            }
            const double iw = bg.image_size.width > 0 ? bg.image_size.width : image->size().width;
            const double ih = bg.image_size.height > 0 ? bg.image_size.height : image->size().height;
            const int pw = std::max(1, image->pixelWidth());
            const double pixelHeight = image->size().height * image->scale();
            if (iw > 0 && ih > 0 && pixelHeight > 0) {
                cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image->surface());
                cairo_matrix_t m;
                // The matrix maps page coordinates to picture pixels, moving first and scaling
                // second. With 100 pixels shown 50 wide at x 10, page x 35 reads pixel (35 - 10) *
                // 2 = 50.
                cairo_matrix_init_scale(&m, pw / iw, pixelHeight / ih);
                cairo_matrix_translate(&m, -bg.position_x, -bg.position_y);
                cairo_pattern_set_matrix(pattern, &m);
                cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
                if (bg.repeat == litehtml::background_repeat_no_repeat) {
                    cairo_rectangle(cr, bg.position_x, bg.position_y, iw, ih);
                    cairo_clip(cr);
                } else {
                    // The pattern repeats both ways; the clips below narrow that to one row or one
                    // column where the page asks for it.
                    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
                    if (bg.repeat == litehtml::background_repeat_repeat_x) {
                        cairo_rectangle(cr, bg.clip_box.x, bg.position_y, bg.clip_box.width, ih);
                        cairo_clip(cr);
                    } else if (bg.repeat == litehtml::background_repeat_repeat_y) {
                        cairo_rectangle(cr, bg.position_x, bg.clip_box.y, iw, bg.clip_box.height);
                        cairo_clip(cr);
                    }
                }
                cairo_set_source(cr, pattern);
                cairo_paint(cr);
                cairo_pattern_destroy(pattern);
            }
        }
        cairo_restore(cr);
    }
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& b, const litehtml::position& p, bool) override {
        auto* cr = reinterpret_cast<cairo_t*>(hdc);
        auto shown = [](const litehtml::border& s) {
            return s.width > 0 && s.style != litehtml::border_style_none && s.style != litehtml::border_style_hidden;
        };
        cairo_save(cr);
        applyClip(cr);
        // Four equal, visible sides can be drawn as one ring with rounded corners. Otherwise each
        // side is a plain rectangle, without the radii.
        const bool same = b.left.width == b.top.width && b.top.width == b.right.width && b.right.width == b.bottom.width &&
                          sameColor(b.left.color, b.top.color) && sameColor(b.top.color, b.right.color) && sameColor(b.right.color, b.bottom.color) &&
                          shown(b.left) && shown(b.top) && shown(b.right) && shown(b.bottom);
        if (same) {
            // One ring between the outer edge and the inner one, corners rounded as asked.
            const int w = b.left.width;
            roundedRect(cr, p, b.radius);
            // A border thicker than half the box leaves an inner edge of zero size, so the whole
            // box is filled.
            litehtml::position inner(p.x + w, p.y + w, std::max(0, p.width - 2 * w), std::max(0, p.height - 2 * w));
            // The inner corners lose the border's width: radius 8 with border 2 leaves 6, and
            // radius 1 leaves 0, a square corner.
            litehtml::border_radiuses r = b.radius;
            for (int* v : {&r.top_left_x, &r.top_left_y, &r.top_right_x, &r.top_right_y, &r.bottom_right_x, &r.bottom_right_y,
                           &r.bottom_left_x, &r.bottom_left_y})
                *v = std::max(0, *v - w);
            roundedRect(cr, inner, r);
            // Both outlines run in the same direction, so the default rule would fill the inside
            // as well; even-odd fills just the ring between them.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            setColor(cr, b.top.color);
            cairo_fill(cr);
        } else {
            auto side = [&](const litehtml::border& s, double x, double y, double w, double h) {
                if (!shown(s)) return;
                setColor(cr, s.color);
                cairo_rectangle(cr, x, y, w, h);
                cairo_fill(cr);
            };
            // The sides overlap at the corners, and the left and right ones, drawn last, cover the
            // ends of the top and bottom.
            side(b.top, p.x, p.y, p.width, b.top.width);
            side(b.bottom, p.x, p.bottom() - b.bottom.width, p.width, b.bottom.width);
            side(b.left, p.x, p.y, b.left.width, p.height);
            side(b.right, p.right() - b.right.width, p.y, b.right.width, p.height);
        }
        cairo_restore(cr);
    }
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override {
        auto* cr = reinterpret_cast<cairo_t*>(hdc);
        cairo_save(cr);
        applyClip(cr);
        if (!marker.image.empty()) {
            if (auto image = picture(marker.image.c_str(), marker.baseurl))
                image->drawInRect(cr, Rect(marker.pos.x, marker.pos.y, marker.pos.width, marker.pos.height));
        } else {
            setColor(cr, marker.color);
            const double cx = marker.pos.x + marker.pos.width / 2.0, cy = marker.pos.y + marker.pos.height / 2.0;
            // Keeps the dot visible when the engine gives it a very small place.
            const double r = std::max(1.0, std::min(marker.pos.width, marker.pos.height) / 2.0);
            if (marker.marker_type == litehtml::list_style_type_square) {
                cairo_rectangle(cr, marker.pos.x, marker.pos.y, marker.pos.width, marker.pos.height);
                cairo_fill(cr);
            } else if (marker.marker_type == litehtml::list_style_type_circle) {
                cairo_set_line_width(cr, 1);
                cairo_arc(cr, cx, cy, r - 0.5, 0, 2 * M_PI);
                cairo_stroke(cr);
            } else if (marker.marker_type != litehtml::list_style_type_none) {
                cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
                cairo_fill(cr);
            }
        }
        cairo_restore(cr);
    }

    // ---- fields ----
    static bool styledByThePage(litehtml::element& e) {
        // A background of its own, or a border on at least one side, counts as the page having
        // styled the field.
        return e.get_background(true) || e.border_top() > 0 || e.border_left() > 0 || e.border_bottom() > 0 || e.border_right() > 0;
    }
    // A number that is not in the index reads as a plain text field. The index must therefore be
    // filled before a render, or every field would be measured as one.
    std::string fieldKind(long n) const {
        auto it = elements.find(n);
        return it == elements.end() ? std::string("text") : fieldKindOf(*it->second);
    }
    // The size a field takes when the page gives none. A text field is 200 by 32; the height comes
    // from fieldHeightOf, the same figure FieldElement writes as its attribute.
    Size fieldSize(long n) {
        const std::string kind = fieldKind(n);
        auto it = elements.find(n);
        const double height = it == elements.end() ? 32 : fieldHeightOf(*it->second);
        if (kind == "checkbox" || kind == "radio") return {18, height};
        if (kind == "textarea") return {220, height};
        if (kind == "submit" || kind == "button" || kind == "reset") {
            // The words in the page's letters; the page's own padding, else the phone's.
            const std::string words = fieldText(n);
            double width = TextLayout::sizeWithFont(words, Font::systemFontOfSize(15)).width;
            if (it != elements.end())
                if (auto font = it->second->get_font()) width = text_width(words.c_str(), font);
            const bool padded = it != elements.end() && (it->second->padding_left() > 0 || it->second->padding_right() > 0);
            // Words 30 wide make a button 54 wide: 12 of room on either side. If the page sets a
            // padding the engine adds it itself, so nothing is added here.
            return {std::ceil(width) + (padded ? 0 : 24), height};
        }
        return {200, height};
    }
    std::string fieldText(long n) const {
        std::string v = resources.fieldValue ? resources.fieldValue(n) : "";
        const std::string kind = fieldKind(n);
        if (v.empty() && kind == "submit") v = "提交";
        if (kind == "password") {
            std::string dots;
            // Counts characters, not bytes, so "é" gives one dot.
            for (std::size_t i = 0, count = g_utf8_strlen(v.c_str(), -1); i < count; ++i) dots += "\xE2\x80\xA2";
            return dots;
        }
        return v;
    }
    void drawField(cairo_t* cr, long n, const litehtml::position& p) const {
        const std::string kind = fieldKind(n);
        const bool checked = resources.fieldChecked && resources.fieldChecked(n);
        cairo_set_line_width(cr, 1);
        if (kind == "checkbox" || kind == "radio") {
            // The box to tick at the start of its place, however wide the page makes that.
            litehtml::position q = p;
            // In a place 100 wide and 18 high the box is an 18 by 18 square at the left end,
            // centred from top to bottom when the place is taller than wide.
            q.width = q.height = std::min(p.width, p.height);
            q.y = p.y + (p.height - q.height) / 2;
            cairo_set_source_rgb(cr, 1, 1, 1);
            if (kind == "radio") cairo_arc(cr, q.x + q.width / 2.0, q.y + q.height / 2.0, q.width / 2.0 - 1, 0, 2 * M_PI);
            else cairo_rectangle(cr, q.x + 0.5, q.y + 0.5, q.width - 1, q.height - 1);
            // Filling with preserve keeps the path, so the stroke that follows outlines the same
            // shape.
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
            cairo_stroke(cr);
            if (checked) {
                cairo_set_source_rgb(cr, 0.1, 0.45, 0.9);
                if (kind == "radio") {
                    cairo_arc(cr, q.x + q.width / 2.0, q.y + q.height / 2.0, q.width / 4.0, 0, 2 * M_PI);
                    cairo_fill(cr);
                } else {
                    cairo_set_line_width(cr, 2);
                    cairo_move_to(cr, q.x + q.width * 0.2, q.y + q.height * 0.5);
                    cairo_line_to(cr, q.x + q.width * 0.42, q.y + q.height * 0.75);
                    cairo_line_to(cr, q.x + q.width * 0.8, q.y + q.height * 0.25);
                    cairo_stroke(cr);
                }
            }
            return;
        }
        const bool button = kind == "submit" || kind == "button" || kind == "reset";
        auto it = elements.find(n);
        const litehtml::element::ptr element = it == elements.end() ? nullptr : it->second;
        // The page's own box (its background, border and corners) is the
        // field's look, drawn by the engine; a field the page gives none gets the phone's.
        if (!element || !styledByThePage(*element)) {
            if (button) cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
            else cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_rectangle(cr, p.x + 0.5, p.y + 0.5, p.width - 1, p.height - 1);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
            cairo_stroke(cr);
        }
        // The shown value, in the page's letters; an empty text field shows
        // its placeholder, paler; the one being edited shows its native control's.
        const bool entry = !button && kind != "select";
        // The frame is already drawn at this point; only the words are left out, or they would
        // show twice, once under the native control.
        if (entry && n == editedField) return;
        std::string text = fieldText(n);
        const bool placeholder = entry && text.empty() && element;
        if (placeholder) text = element->get_attr("placeholder", "");
        const bool list = kind == "select";
        // A list goes on even with nothing chosen, because its arrow is still to be drawn.
        if (text.empty() && !list) return;
        if (!drawLayout) drawLayout = pango_cairo_create_layout(cr);
        auto* font = element ? reinterpret_cast<FontHandle*>(element->get_font()) : nullptr;
        if (font) {
            pango_layout_set_font_description(drawLayout, font->description);
        } else {
            PangoFontDescription* d = pango_font_description_from_string(Font::systemFontOfSize(15).pangoDescription().c_str());
            pango_font_description_set_absolute_size(d, 15 * PANGO_SCALE);
            pango_layout_set_font_description(drawLayout, d);
            pango_font_description_free(d);
        }
        // A text area's words wrap at its width and start at its top.
        const bool lines = kind == "textarea";
        // The 12 is kFieldTextInset on both sides: a text area 220 wide wraps at 208. -1 turns
        // wrapping off for one-line fields.
        pango_layout_set_width(drawLayout, lines ? std::max(1, p.width - 12) * PANGO_SCALE : -1);
        pango_layout_set_wrap(drawLayout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_text(drawLayout, text.c_str(), -1);
        int tw = 0, th = 0;
        pango_layout_get_pixel_size(drawLayout, &tw, &th);
        litehtml::web_color color = element ? element->get_color("color", true, litehtml::web_color(26, 26, 26)) : litehtml::web_color(26, 26, 26);
        // An opaque colour goes from alpha 255 to 114.
        if (placeholder) color.alpha = static_cast<litehtml::byte>(color.alpha * 0.45);
        setColor(cr, color);
        // Long values are cut 2 short of the box's sides. draw_background restores its saved state
        // after the call, which ends this clip.
        cairo_rectangle(cr, p.x + 2, p.y, std::max(0, p.width - 4), p.height);
        cairo_clip(cr);
        cairo_move_to(cr, button ? p.x + (p.width - tw) / 2.0 : p.x + kFieldTextInset, lines ? p.y + kFieldTextInset : p.y + (p.height - th) / 2.0);
        pango_cairo_show_layout(cr, drawLayout);
        // draw_text shares this layout and sets no width, so a text area's width left here would
        // wrap later words of the page.
        pango_layout_set_width(drawLayout, -1);
        // A list's arrow stands at its right end, however wide the page makes it.
        if (list) {
            pango_layout_set_text(drawLayout, "\xE2\x96\xBE", -1);
            pango_layout_get_pixel_size(drawLayout, &tw, &th);
            cairo_move_to(cr, p.x + p.width - tw - 8, p.y + (p.height - th) / 2.0);
            pango_cairo_show_layout(cr, drawLayout);
        }
    }
    // Zero when no field is being edited; node numbers in use are not zero.
    long editedField = 0;

    // ---- the rest of the engine's questions ----
    void set_caption(const litehtml::tchar_t*) override {}
    void set_base_url(const litehtml::tchar_t*) override {}
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
    void set_cursor(const litehtml::tchar_t*) override {}
    // baseurl has two roles: coming in it is the address that `url` is relative to, going out it
    // is the address of the sheet just read. A sheet that cannot be had gives an empty text.
    void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override {
        const std::string address = absolute(url.c_str(), baseurl.c_str());
        text = resolutionQueriesDecided(resources.styleSheet ? resources.styleSheet(address).value_or("") : "");
        baseurl = address;
    }
    // Clips nest. The drawing methods apply the whole stack after saving their state, so content
    // is cut by all the boxes open around it.
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& radius, bool, bool) override {
        clips.push_back({pos, radius});
    }
    void del_clip() override {
        if (!clips.empty()) clips.pop_back();
    }
    void applyClip(cairo_t* cr) const {
        for (const auto& c : clips) {
            roundedRect(cr, c.box, c.radius);
            cairo_clip(cr);
        }
    }
    void get_client_rect(litehtml::position& client) const override {
        client = litehtml::position(0, 0, static_cast<int>(width), static_cast<int>(viewportHeight));
    }
    // Fields, style and link elements need classes of their own. Null leaves a tag to the engine's
    // own choice. make() creates elements by the same path, so parts added by a script get the
    // same classes.
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t* tag, const litehtml::string_map&,
                                                      const std::shared_ptr<litehtml::document>& doc) override {
        if (!std::strcmp(tag, "input") || !std::strcmp(tag, "select") || !std::strcmp(tag, "textarea"))
            return std::make_shared<FieldElement>(doc);
        if (!std::strcmp(tag, "style")) return std::make_shared<StyleElement>(doc);
        if (!std::strcmp(tag, "link")) return std::make_shared<LinkElement>(doc);
        return nullptr;
    }
    // The view's size serves as the device's size too. The resolution is in dots per inch, so a
    // scale of 2 gives 192.
    void get_media_features(litehtml::media_features& media) const override {
        media.type = litehtml::media_type_screen;
        media.width = media.device_width = static_cast<int>(width);
        media.height = media.device_height = static_cast<int>(viewportHeight);
        media.color = 8;
        media.monochrome = 0;
        media.color_index = 256;
        media.resolution = static_cast<int>(std::lround(96 * scale));
    }
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
        language = "zh";
        culture = "CN";
    }

    // ---- geometry ----
    static bool isInline(const litehtml::element& e) { return e.get_display() == litehtml::display_inline; }

    // The engine's placement is the content box, so padding and border are added back. With
    // content at x 20 and 100 wide, padding 5 and border 1, the result starts at 14 and is 112
    // wide.
    static Rect borderBox(const litehtml::element& e) {
        const litehtml::position p = e.get_placement();
        return Rect(p.x - e.padding_left() - e.border_left(), p.y - e.padding_top() - e.border_top(),
                    p.width + e.padding_left() + e.padding_right() + e.border_left() + e.border_right(),
                    p.height + e.padding_top() + e.padding_bottom() + e.border_top() + e.border_bottom());
    }
    static void unite(std::optional<Rect>& into, const Rect& r) {
        if (r.width() <= 0 && r.height() <= 0) return;
        if (!into) {
            into = r;
            return;
        }
        const double x = std::min(into->minX(), r.minX()), y = std::min(into->minY(), r.minY());
        into = Rect(x, y, std::max(into->maxX(), r.maxX()) - x, std::max(into->maxY(), r.maxY()) - y);
    }
    // An inline element's frame is the union of its children's, so a link broken over two lines
    // gets one rectangle round both. There is no result when it is hidden or holds nothing with a
    // size.
    static std::optional<Rect> frame(const litehtml::element::ptr& e) {
        if (!e->is_visible()) return std::nullopt;
        if (!isInline(*e) || dynamic_cast<const litehtml::el_text*>(e.get())) return borderBox(*e);
        std::optional<Rect> out;
        for (std::size_t i = 0; i < e->get_children_count(); ++i)
            if (auto r = frame(e->get_child(static_cast<int>(i)))) unite(out, *r);
        return out;
    }
    // Visibility is asked of every ancestor as well, because a hidden parent hides what is in it
    // without marking the children.
    static bool shown(litehtml::element::ptr e) {
        for (; e; e = e->parent())
            if (!e->is_visible()) return false;
        return true;
    }

    // ---- a script's changes, followed in the kept tree ----
    std::unique_ptr<litehtml::css> pageStyles;  // the page's sheets, read again once a part must be styled anew
    // Set by styles(), so that has to run before this is read; follow() calls it first for this
    // reason.
    bool siblingSelectors = false;
    std::size_t madeSinceLoad = 0;  // elements made anew since the page was read
    std::uint64_t pagesRead = 0;

    litehtml::css& styles() {
        // Kept until load drops it, so the sheets are parsed again at most once for each page, and
        // only if a part of it changes.
        if (pageStyles) return *pageStyles;
        pageStyles = std::make_unique<litehtml::css>();
        for (const auto& sheet : sheets) {
            auto media = sheet.media.empty() ? nullptr : litehtml::media_query_list::create_from_string(sheet.media, document);
            pageStyles->parse_stylesheet(sheet.text.c_str(), sheet.baseurl.empty() ? nullptr : sheet.baseurl.c_str(), document, media);
        }
        // Selectors must be in order of weight before they are applied, so that the stronger rule
        // comes last.
        pageStyles->sort_selectors();
        // The engine weighs its media lists when it reads a page: these were read after.
        litehtml::media_features features;
        get_media_features(features);
        siblingSelectors = false;
        // The built-in sheet is searched for sibling selectors too, since its rules style the same
        // elements. Only the page's own media lists are weighed here.
        for (const auto* css : {&*pageStyles, &engineContext().master_css()})
            for (const auto& selector : css->selectors()) {
                if (css == &*pageStyles && selector->m_media_query) selector->m_media_query->apply_media_features(features);
                siblingSelectors = siblingSelectors || dependsOnSiblings(*selector);
            }
        return *pageStyles;
    }

    // The element made anew from the document, unstyled; null where the
    // layout cannot take it in place (a style sheet the engine would have to read again).
    litehtml::element::ptr make(const WebNode& node) {
        const std::string& tag = node.tag();
        // A null from a nested child also ends the call, so one style or link element anywhere
        // inside makes the whole part impossible to build in place.
        if (tag == "style" || tag == "link") return nullptr;
        litehtml::string_map attributes;
        for (const auto& [name, value] : node.attributes())
            if (name.rfind("data-pelix-", 0) != 0) attributes[name] = value;
        attributes[kNodeAttribute] = std::to_string(node.id());
        auto e = document->create_element(tag.c_str(), attributes);
        if (!e) return nullptr;
        ++madeSinceLoad;
        // A field's content is its native control's to show.
        if (WebNode::isVoidTag(tag) || tag == "textarea" || tag == "select") return e;
        for (const auto& c : node.children()) {
            if (c->kind() == WebNode::Kind::Text) {
                // A script's source stays in one piece; splitting it into words serves only text
                // that is laid out.
                if (tag == "script") e->appendChild(std::make_shared<litehtml::el_text>(c->data().c_str(), document));
                else
                    for (auto& w : wordsOf(c->data(), document)) e->appendChild(w);
            } else if (c->isElement()) {
                auto child = make(*c);
                if (!child) return nullptr;
                e->appendChild(child);
            }
        }
        return e;
    }
    // Styles an element made anew, in its place, as the engine styles a page it reads.
    void style(const litehtml::element::ptr& e) {
        // The order is the cascade: built-in sheet, then attributes such as width, then the page's
        // sheets, each overriding the one before. parse_styles computes the result, inheriting
        // from the parent, so the element must already be attached. The number goes in last, once
        // the words are joined.
        e->apply_stylesheet(engineContext().master_css());
        e->parse_attributes();
        e->apply_stylesheet(styles());
        e->parse_styles();
        e->init();
        keepPunctuationWithItsWord(e);
        number(e);
    }
    void forget(const litehtml::element::ptr& e) {
        if (const long n = nodeNumber(*e)) {
            // The entry goes only if it still points to this element. When a script moves a node,
            // its new element may have taken the number before the old place is cleaned up.
            auto it = elements.find(n);
            if (it != elements.end() && it->second == e) elements.erase(it);
        }
        for (std::size_t i = 0; i < e->get_children_count(); ++i) forget(e->get_child(static_cast<int>(i)));
    }
    // A table lays out from its grid of rows and cells, made once: the one
    // holding a change makes it again.
    static void regrid(litehtml::element::ptr e) {
        // Starts with the element itself and stops at the nearest table; outside a table nothing
        // happens.
        for (; e; e = e->parent())
            if (e->get_display() == litehtml::display_table || e->get_display() == litehtml::display_inline_table) {
                e->init();
                return;
            }
    }

    // The element `node` is made anew in its place, all inside it with it.
    bool remake(const WebNode& node, const litehtml::element::ptr& old) {
        auto parent = old->parent();
        auto* tag = dynamic_cast<litehtml::html_tag*>(parent.get());
        if (!tag) return false;
        auto& children = tag->children();
        auto at = std::find(children.begin(), children.end(), old);
        if (at == children.end()) return false;
        // The new part is built before the tree is touched, so a failure leaves the old one whole
        // and the caller can load the page again.
        auto fresh = make(node);
        if (!fresh) return false;
        forget(old);
        old->parent(nullptr);
        *at = fresh;
        // The parent comes before style(), which inherits font and colour from it.
        fresh->parent(parent);
        style(fresh);
        regrid(parent);
        return true;
    }

    // The element's children become the document's: those the layout has in
    // place stay as they are (unless in `renew`), the others are made anew.
    bool rechild(const WebNode& node, const litehtml::element::ptr& element, const WebNode* renew, bool renewAll) {
        auto* tag = dynamic_cast<litehtml::html_tag*>(element.get());
        if (!tag) return false;
        if (node.tag() == "style") return false;
        if (node.tag() == "script" || node.tag() == "title") return true;  // they show nothing
        auto& children = tag->children();
        // Content generated by ::before and ::after is not in the document, so it is set aside and
        // put back at the two ends.
        litehtml::element::ptr before, after;
        for (const auto& c : children) {
            if (dynamic_cast<litehtml::el_before*>(c.get())) before = c;
            else if (dynamic_cast<litehtml::el_after*>(c.get())) after = c;
            // A box the engine made round a table's parts the page left out: the page is read again.
            else if (!dynamic_cast<litehtml::el_text*>(c.get()) && !nodeNumber(*c)) return false;
        }
        // `next` becomes the full list of children, and `fresh` those in it that still need
        // styling.
        litehtml::elements_vector next, fresh;
        if (before) next.push_back(before);
        for (const auto& c : node.children()) {
            if (c->kind() == WebNode::Kind::Text) {
                for (auto& w : wordsOf(c->data(), document)) next.push_back(w);
            } else if (c->isElement()) {
                auto it = elements.find(c->id());
                // The parent is checked because a script may have moved the node here from
                // elsewhere. If X is inserted between A and B, A and B pass this test and are
                // kept, and only X is made.
                const bool inPlace = c.get() != renew && it != elements.end() && it->second->parent() == element;
                if (inPlace && !renewAll) {
                    next.push_back(it->second);
                    continue;
                }
                auto made = make(*c);
                // A sibling styled anew only for its place that holds a style sheet (the head) stays as it is.
                if (!made && inPlace) {
                    next.push_back(it->second);
                    continue;
                }
                // Nothing in the tree has changed up to here, so giving up is still harmless.
                if (!made) return false;
                next.push_back(made);
                fresh.push_back(made);
            }
        }
        if (after) next.push_back(after);
        // Whatever is not in the new list leaves the index and loses its parent. That includes all
        // the old words, since words are always made anew.
        for (const auto& c : children)
            if (std::find(next.begin(), next.end(), c) == next.end()) {
                forget(c);
                c->parent(nullptr);
            }
        children = std::move(next);
        // All parents are set before anything is styled, so selectors that look at neighbours find
        // the finished list.
        for (const auto& c : children) {
            c->parent(element);
            if (dynamic_cast<litehtml::el_text*>(c.get())) c->parse_styles(false);
        }
        for (const auto& f : fresh) style(f);
        keepPunctuationWithItsWord(element, false);
        regrid(element);
        return true;
    }

    bool follow(const WebNode& node, bool whole) {
        // False means the page has to be loaded again; true means the tree now matches the
        // document, or nothing shown had changed.
        if (!document) return false;
        // The nearest of the node and its ancestors that the layout has:
        // what changed inside it is made anew from there.
        const WebNode* at = &node;
        const WebNode* via = nullptr;
        WebNode::Ptr keep;
        while (at && !elements.count(at->id())) {
            if (at->kind() == WebNode::Kind::Document) return false;
            via = at;
            // The change now lies inside an ancestor that is itself unchanged, so that ancestor
            // gets new children and is not made anew. `via` is the child on the way to the changed
            // node.
            whole = false;
            // `at` is a plain pointer, so `keep` holds the parent while it is in use.
            keep = at->parent();
            at = keep.get();
        }
        if (!at) return true;  // outside the page: nothing of it shows
        // A copy of the pointer, not a reference into the index: remake erases that entry while it
        // still uses the element.
        const auto element = elements.at(at->id());
        // A field draws its own value: it is made anew.
        if (dynamic_cast<FieldElement*>(element.get())) whole = true;
        // So many made anew that the engine's lists of them grow long: the page is read again.
        if (madeSinceLoad > 20000) return false;
        // Called for its effect: it parses the sheets if needed and sets siblingSelectors, which
        // both branches read.
        styles();
        if (whole) {
            auto parent = at->parent();
            // A change that may restyle its siblings makes them all anew.
            if (siblingSelectors && parent && elements.count(parent->id())) return rechild(*parent, elements.at(parent->id()), nullptr, true);
            return remake(*at, element);
        }
        return rechild(*at, element, via, siblingSelectors);
    }
};

// The short way for an element that holds nothing but words: they are replaced and the element
// keeps its style. False leaves the tree untouched, and the change has to be followed some other
// way.
bool PageLayout::setTextOf(long node, const std::string& text) {
    auto it = impl_->elements.find(node);
    if (!impl_->document || it == impl_->elements.end()) return false;
    auto element = it->second;
    auto* tag = dynamic_cast<litehtml::html_tag*>(element.get());
    const std::string name = asciiLowercase(element->get_tagName() ? element->get_tagName() : "");
    // Fields, lists' options, styles and scripts read their text elsewhere.
    if (!tag || dynamic_cast<FieldElement*>(element.get()) || name == "option" || name == "style" || name == "script" ||
        name == "title" || name == "textarea")
        return false;
    // One child that is not text is enough to refuse, including generated ::before content.
    auto& children = tag->children();
    for (const auto& c : children)
        if (!dynamic_cast<litehtml::el_text*>(c.get())) return false;
    auto words = wordsOf(text, element->get_document());
    for (auto& c : children) c->parent(nullptr);
    children = std::move(words);
    for (auto& c : children) {
        // Parent first, then style, because a word takes its font from the parent and is measured
        // with it.
        c->parent(element);
        c->parse_styles(false);
    }
    keepPunctuationWithItsWord(element);
    impl_->dirty = true;
    return true;
}

// Change::Element asks for the element itself to be made anew, other changes only for its
// children. The tree is changed but not laid out, so frames are old until relayout.
bool PageLayout::follow(const WebNode& node, Change change) {
    if (!impl_->follow(node, change == Change::Element)) return false;
    impl_->dirty = true;
    return true;
}

// Affects painting alone, from the next draw on; sizes do not depend on it.
void PageLayout::setFieldBeingEdited(long node) { impl_->editedField = node; }

std::uint64_t PageLayout::pagesRead() const { return impl_->pagesRead; }

PageLayout::PageLayout(Resources resources) : impl_(std::make_unique<Impl>(std::move(resources))) {}

PageLayout::~PageLayout() = default;

void PageLayout::load(const std::string& numberedHTML, double width, double viewportHeight) {
    // Everything belonging to the old page goes before the new one is read. The sheet log in
    // particular must be empty by then, because style and link elements write to it while the
    // document is being created.
    impl_->elements.clear();
    impl_->pageStyles.reset();
    impl_->sheets.clear();
    impl_->madeSinceLoad = 0;
    ++impl_->pagesRead;
    impl_->document.reset();
    // Sizes are set before the document is created, since the engine asks for them when it weighs
    // media queries.
    impl_->width = std::max(1.0, width);
    impl_->viewportHeight = std::max(1.0, viewportHeight);
    impl_->document = litehtml::document::createFromUTF8(numberedHTML.c_str(), impl_.get(), &engineContext());
    if (!impl_->document) return;
    if (auto root = impl_->document->root()) {
        // Joining and numbering come before the render: joined words have to be measured as one,
        // and a field missing from the index would be sized as a plain text field.
        keepPunctuationWithItsWord(root);
        impl_->number(root);
    }
    impl_->document->render(static_cast<int>(impl_->width));
    impl_->findEllipsisBoxes();
}

void PageLayout::relayout(double width, double viewportHeight) {
    const double w = std::max(1.0, width), h = std::max(1.0, viewportHeight);
    const bool resized = w != impl_->width || h != impl_->viewportHeight;
    impl_->width = w;
    impl_->viewportHeight = h;
    impl_->dirty = false;
    if (impl_->document) {
        if (resized) {
            // The parsed copy of the sheets belongs to this layout and not to the document, so
            // media_changed does not reach it and its media lists are weighed here.
            if (impl_->pageStyles) {
                litehtml::media_features features;
                impl_->get_media_features(features);
                for (const auto& selector : impl_->pageStyles->selectors())
                    if (selector->m_media_query) selector->m_media_query->apply_media_features(features);
            }
            impl_->document->media_changed();
        }
        // Renders even when the size is the same, because words or elements may have changed
        // since. The ellipsis boxes depend on the new places and are found afterwards.
        impl_->document->render(static_cast<int>(impl_->width));
        impl_->findEllipsisBoxes();
    }
}

Size PageLayout::contentSize() const {
    if (!impl_->document) return {0, 0};
    return {static_cast<double>(impl_->document->width()), static_cast<double>(impl_->document->height())};
}

void PageLayout::draw(cairo_t* cr, const Rect& visible) const {
    if (!impl_->document) return;
    // The origin is rounded down and the size up, with 1 to spare for what the origin lost. A view
    // from 10.9 that is 100 wide ends at 110.9; the clip runs from 10 to 111 and covers it.
    const litehtml::position clip(static_cast<int>(std::floor(visible.x())), static_cast<int>(std::floor(visible.y())),
                                  static_cast<int>(std::ceil(visible.width())) + 1, static_cast<int>(std::ceil(visible.height())) + 1);
    // Starts clean, so nothing left from an earlier pass clips this one or uses up its ellipses.
    impl_->clips.clear();
    impl_->ellipsisDrawn.clear();
    impl_->document->draw(reinterpret_cast<litehtml::uint_ptr>(cr), 0, 0, &clip);
    if (impl_->drawLayout) {
        g_object_unref(impl_->drawLayout);
        impl_->drawLayout = nullptr;
    }
}

std::optional<long> PageLayout::nodeAt(Point p) const {
    if (!impl_->document || !impl_->document->root()) return std::nullopt;
    // The engine's own answer: what is drawn on top there, by stacking order and clipping.
    const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
    const auto root = impl_->document->root();
    // The engine tries the page's positive stacking levels lowest first, and
    // so finds a box under a higher one: they are asked highest first here.
    std::vector<int> levels;
    std::function<void(const litehtml::element::ptr&)> gather = [&](const litehtml::element::ptr& e) {
        for (std::size_t i = 0; i < e->get_children_count(); ++i) {
            auto c = e->get_child(static_cast<int>(i));
            if (c->is_positioned() && c->get_zindex() > 0) levels.push_back(c->get_zindex());
            gather(c);
        }
    };
    gather(root);
    std::sort(levels.begin(), levels.end(), std::greater<>());
    // Each level is asked once: boxes at 5, 1 and 5 give the levels 5 and 1.
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    litehtml::element::ptr hit;
    for (int level : levels)
        if ((hit = root->get_child_by_point(x, y, x, y, litehtml::draw_positioned, level))) break;
    // Covers what the levels above do not: ordinary content and positioned boxes at zero or below.
    if (!hit) hit = root->get_element_by_point(x, y, x, y);
    // A hit is often a word or a box the engine made, which has no number; the nearest numbered
    // ancestor is the answer.
    for (auto e = hit; e; e = e->parent())
        if (const long n = nodeNumber(*e)) return n;
    return std::nullopt;
}

// No result for an unknown number, for an element hidden by itself or by an ancestor, and for an
// inline one with nothing in it to measure.
std::optional<Rect> PageLayout::frameOf(long node) const {
    auto it = impl_->elements.find(node);
    if (it == impl_->elements.end() || !Impl::shown(it->second)) return std::nullopt;
    return Impl::frame(it->second);
}

std::optional<PageLayout::TextStyle> PageLayout::textStyleOf(long node) const {
    auto it = impl_->elements.find(node);
    if (it == impl_->elements.end()) return std::nullopt;
    const auto& e = it->second;
    // The colour is inherited from ancestors; the near-black default is the one drawField uses.
    const litehtml::web_color c = e->get_color("color", true, litehtml::web_color(26, 26, 26));
    const auto* font = reinterpret_cast<const FontHandle*>(e->get_font());
    // The last value is the distance from the outer left edge to the words, which matches where
    // drawField starts them: border 1 and padding 8 give 1 + 8 + 6 = 15.
    return TextStyle{static_cast<double>(std::max(1, e->get_font_size())), Color::rgb(c.red, c.green, c.blue, c.alpha / 255.0),
                     font ? font->family : std::string(), static_cast<double>(e->border_left() + e->padding_left() + kFieldTextInset)};
}

bool PageLayout::isShown(long node) const {
    auto it = impl_->elements.find(node);
    return it != impl_->elements.end() && Impl::shown(it->second);
}

std::vector<PageItem> PageLayout::items() const {
    std::vector<PageItem> out;
    if (!impl_->document || !impl_->document->root()) return out;
    // Words gather into the item of their block and, besides, of their link or button.
    std::function<void(const litehtml::element::ptr&, std::optional<std::size_t>, std::optional<std::size_t>)> walk;
    // Items are named by index because `out` grows during the walk and would move them. A space is
    // added only after a word and never twice, and does not widen the frame.
    auto addWord = [&](std::size_t index, const std::string& word, bool space, const Rect& r) {
        PageItem& item = out[index];
        if (space) {
            if (!item.text.empty() && item.text.back() != ' ') item.text += ' ';
            return;
        }
        item.text += word;
        // A frame without any size means no word has come yet; uniting with it would stretch the
        // item to the page's origin.
        std::optional<Rect> f = item.frame.width() > 0 || item.frame.height() > 0 ? std::optional<Rect>(item.frame) : std::nullopt;
        Impl::unite(f, r);
        if (f) item.frame = *f;
    };
    walk = [&](const litehtml::element::ptr& e, std::optional<std::size_t> block, std::optional<std::size_t> action) {
        if (!e->is_visible()) return;
        if (auto* t = dynamic_cast<litehtml::el_text*>(e.get())) {
            std::string word;
            t->get_text(word);
            const bool space = e->is_white_space() || word.find_first_not_of(" \t\r\n\f") == std::string::npos;
            const Rect r = Impl::borderBox(*e);
            // A word inside a link is added twice: to its paragraph, so that reads whole, and to
            // the link.
            if (block) addWord(*block, word, space, r);
            if (action) addWord(*action, word, space, r);
            return;
        }
        const long n = nodeNumber(*e);
        const std::string tag = asciiLowercase(e->get_tagName() ? e->get_tagName() : "");
        // Fields and pictures end the walk; nothing inside them becomes an item.
        if (n && (tag == "input" || tag == "select" || tag == "textarea")) {
            const std::string kind = impl_->fieldKind(n);
            const bool button = kind == "submit" || kind == "button" || kind == "reset" || kind == "image";
            // A list reads as the choice it shows; a text field by its placeholder (its control shows the text).
            out.push_back({button ? PageItem::Kind::Button : PageItem::Kind::Field, n,
                           button || kind == "select" ? impl_->fieldText(n) : std::string(e->get_attr("placeholder", "")),
                           Impl::borderBox(*e)});
            return;
        }
        if (n && tag == "img") {
            out.push_back({PageItem::Kind::Picture, n, e->get_attr("alt", ""), Impl::borderBox(*e)});
            return;
        }
        const auto d = e->get_display();
        // `block` and `action` are this call's own copies, so after an inner block the outer one
        // goes on. In a div holding "a", a paragraph "b" and "c", the div reads "ac" and the
        // paragraph "b".
        if (n && d != litehtml::display_inline && d != litehtml::display_none) {
            out.push_back({PageItem::Kind::Text, n, "", Rect()});
            block = out.size() - 1;
        }
        // An anchor without href leads nowhere and stays plain text.
        if (n && ((tag == "a" && e->get_attr("href")) || tag == "button")) {
            out.push_back({tag == "a" ? PageItem::Kind::Link : PageItem::Kind::Button, n, "", Rect()});
            action = out.size() - 1;
        }
        for (std::size_t i = 0; i < e->get_children_count(); ++i) walk(e->get_child(static_cast<int>(i)), block, action);
    };
    walk(impl_->document->root(), std::nullopt, std::nullopt);
    std::vector<PageItem> shown;
    for (auto& item : out) {
        while (!item.text.empty() && item.text.back() == ' ') item.text.pop_back();
        // Containers whose words all belong to inner blocks end up empty and are left out, as is
        // any item without a size.
        if (item.kind == PageItem::Kind::Text && item.text.empty()) continue;
        if (item.frame.width() <= 0 && item.frame.height() <= 0) continue;
        shown.push_back(std::move(item));
    }
    // Reading order: top to bottom, then left to right (a block's own words may follow its inner blocks).
    std::stable_sort(shown.begin(), shown.end(), [](const PageItem& a, const PageItem& b) {
        // Tops less than 1 apart count as one line, so items whose heights differ by a fraction
        // are still read from left to right.
        if (std::abs(a.frame.minY() - b.frame.minY()) >= 1) return a.frame.minY() < b.frame.minY();
        return a.frame.minX() < b.frame.minX() - 0.5;
    });
    return shown;
}

}  // namespace platform
