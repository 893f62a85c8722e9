#pragma once
// A label that finds the links in its text (web addresses and phone numbers),
// draws them in a link colour and reports a tap on one with its kind, its
// text and its range.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Label.h"

class KZLinkLabel : public platform::Label {
public:
    enum class LinkType { URL, PhoneNumber };
    struct Link {
        LinkType type;
        std::string text;
        platform::Range range;  // UTF-16 units
    };
    using LinkTapHandler = std::function<void(LinkType, const std::string& link, platform::Range range)>;

    explicit KZLinkLabel(const platform::Rect& frame);
    const char* className() const override { return "KZLinkLabel"; }

    void setAutomaticLinkDetectionEnabled(bool enabled);
    void setLinkColor(const platform::Color& colour);
    void setLinkHighlightColor(const platform::Color& colour);
    void setAttributedText(std::optional<platform::AttributedString> text);
    void setLinkTapHandler(LinkTapHandler handler) { tapHandler_ = std::move(handler); }
    const std::vector<Link>& links() const { return links_; }

    // The links of a text: "http://", "https://" and "www." addresses up to a
    // blank, and runs of digits (with "+", "-", "#" inside) of at least five digits.
    static std::vector<Link> detectLinks(const std::string& text);

    void touchesBeganWithEvent(const platform::TouchSet& touches, const platform::Event& event) override;
    void touchesEndedWithEvent(const platform::TouchSet& touches, const platform::Event& event) override;
    void touchesCancelledWithEvent(const platform::TouchSet& touches, const platform::Event& event) override;

private:
    void applyLinks();
    std::optional<std::size_t> linkAt(const platform::TouchSet& touches) const;

    bool detection_ = false;
    platform::Color linkColour_, highlightColour_;
    std::optional<platform::AttributedString> source_;
    std::vector<Link> links_;
    std::optional<std::size_t> pressed_;  // index into links_
    LinkTapHandler tapHandler_;
};
