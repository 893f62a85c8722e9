/*
 * Keeps the text as given in source_ and derives from it both the list of links and the coloured
 * text that the base label draws. Each setter stores its value and calls applyLinks(), which
 * rebuilds the two together. Touches are mapped to an index into links_, held in pressed_ from
 * touch down to touch up or cancel, and applyLinks() draws that link in the highlight colour.
 */
#include "app/widgets/KZLinkLabel.h"

#include <cctype>

#include "platform/ui/Event.h"

using namespace platform;

KZLinkLabel::KZLinkLabel(const Rect& frame) : Label(frame) {
    linkColour_ = Color::rgb(0, 145, 234);
    highlightColour_ = linkColour_;
    setUserInteractionEnabled(true);
}

void KZLinkLabel::setAutomaticLinkDetectionEnabled(bool enabled) {
    detection_ = enabled;
    applyLinks();
}

void KZLinkLabel::setLinkColor(const Color& colour) {
    linkColour_ = colour;
    applyLinks();
}

void KZLinkLabel::setLinkHighlightColor(const Color& colour) {
    highlightColour_ = colour;
    applyLinks();
}

void KZLinkLabel::setAttributedText(std::optional<AttributedString> text) {
    source_ = std::move(text);
    applyLinks();
}

// Scans the bytes once from left to right. An address is tried before a number, and the scan
// resumes after what it took, so digits inside an address do not become a phone number as well.
std::vector<KZLinkLabel::Link> KZLinkLabel::detectLinks(const std::string& text) {
    std::vector<Link> found;
    auto add = [&](LinkType type, std::size_t begin, std::size_t end) {
        const std::size_t from = utf16::unitOffset(text, begin);
        found.push_back({type, text.substr(begin, end - begin), {from, utf16::unitOffset(text, end) - from}});
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const std::string_view rest(text.data() + i, text.size() - i);
        if (rest.starts_with("http://") || rest.starts_with("https://") || rest.starts_with("www.")) {
            std::size_t end = i;
            // Besides blanks, a control character or a non-ASCII byte ends the address, so Chinese
            // text may follow it without a space.
            while (end < text.size() && static_cast<unsigned char>(text[end]) > ' ' &&
                   static_cast<unsigned char>(text[end]) < 0x80)
                ++end;
            add(LinkType::URL, i, end);
            i = end;
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(text[i])) || (text[i] == '+' && i + 1 < text.size() &&
                                                                  std::isdigit(static_cast<unsigned char>(text[i + 1])))) {
            std::size_t end = i, digits = 0;
            while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '+' ||
                                         text[end] == '-' || text[end] == '#')) {
                if (std::isdigit(static_cast<unsigned char>(text[end]))) ++digits;
                ++end;
            }
            while (end > i && !std::isdigit(static_cast<unsigned char>(text[end - 1])) && text[end - 1] != '#') --end;
            // A shorter run is passed over whole: "12-34" has four digits and gives no link, while
            // "010-1234-" loses its last dash and gives "010-1234".
            if (digits >= 5) add(LinkType::PhoneNumber, i, end);
            i = end > i ? end : i + 1;
            continue;
        }
        ++i;
    }
    return found;
}

// Starts from a fresh copy of source_ each time, so colours from an earlier pass do not linger.
// The calls must name Label:: because this class's own setAttributedText() calls applyLinks() and
// would recurse without end.
void KZLinkLabel::applyLinks() {
    links_.clear();
    if (!source_) {
        Label::setAttributedText(std::nullopt);
        return;
    }
    AttributedString shown = *source_;
    if (detection_) links_ = detectLinks(shown.string());
    for (std::size_t i = 0; i < links_.size(); ++i) {
        TextAttributes look;
        // An empty pressed_ equals no index, so with nothing pressed each link gets the plain link
        // colour.
        look.foregroundColor = pressed_ == i ? highlightColour_ : linkColour_;
        look.link = links_[i].text;
        shown.addAttributes(look, links_[i].range);
    }
    Label::setAttributedText(std::move(shown));
}

std::optional<std::size_t> KZLinkLabel::linkAt(const TouchSet& touches) const {
    if (touches.empty()) return std::nullopt;
    auto index = characterIndexAtPoint(touches.front()->locationInView(this));
    if (!index) return std::nullopt;
    for (std::size_t i = 0; i < links_.size(); ++i)
        if (*index >= links_[i].range.location && *index < links_[i].range.end()) return i;
    return std::nullopt;
}

void KZLinkLabel::touchesBeganWithEvent(const TouchSet& touches, const Event& event) {
    pressed_ = linkAt(touches);
    if (!pressed_) return Label::touchesBeganWithEvent(touches, event);
    applyLinks();  // the pressed link in its highlight colour
}

void KZLinkLabel::touchesEndedWithEvent(const TouchSet& touches, const Event& event) {
    const auto pressed = pressed_;
    if (!pressed) return Label::touchesEndedWithEvent(touches, event);
    const auto released = linkAt(touches);
    pressed_.reset();
    applyLinks();
    // The finger must lift on the link it went down on; elsewhere the highlight just goes. The
    // size check covers a text replaced by a shorter list of links during the press.
    if (released == pressed && *pressed < links_.size() && tapHandler_) {
        // Copied because the handler may set a new text, which clears links_ while the arguments
        // are still in use.
        const Link tapped = links_[*pressed];
        tapHandler_(tapped.type, tapped.text, tapped.range);
    }
}

void KZLinkLabel::touchesCancelledWithEvent(const TouchSet& touches, const Event& event) {
    if (pressed_) {
        pressed_.reset();
        applyLinks();
    }
    Label::touchesCancelledWithEvent(touches, event);
}
