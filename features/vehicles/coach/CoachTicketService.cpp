/*
 * Carries requests out and judges replies for the coach screens, and holds their small text and
 * view helpers. A screen passes its operation to send(), gets the answer in its own callback and
 * hands it to accepted(), going on only if a pointer comes back. The functions keep no state
 * between calls, so the only order that matters is the caller's: accepted() first, then reading
 * the records.
 */
#include "features/vehicles/coach/CoachTicketService.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "app/NSStringAlertView.h"
#include "platform/foundation/PercentEscaping.h"
#include "app/transport/PostUtil.h"
#include "messages/reply/PortReply.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Label.h"

using platform::Value;

// The status number is the caller's own mark for the request. The order screens send 0 and ignore
// callbacks that carry another value.
void CoachTicketService::send(const std::string& msgType, const Value& content,
                              const std::shared_ptr<PostCallBackDelegate>& delegate, int status) {
    PostUtil::create()->kydpMsgTypeContentDelegateWithStatus(msgType, content, delegate, status);
}

// The returned pointer is the one passed in, not a copy, so it is valid only as long as the
// caller's reply. Null covers three cases: code 0, which shows the failure text; a null reply with
// another code, which shows nothing; and a refusal, which shows the head's message.
const Value* CoachTicketService::accepted(const Value* reply, long code, const std::string& failureKey,
                                          const std::shared_ptr<platform::View>& view) {
    if (code == 0 || !reply) {
        if (code == 0) toast(platform::localized(failureKey), view);
        return nullptr;
    }
    // The service's head stands at the top of its reply, read as text() reads.
    const ReplyHead head = messages::readReplyHead(*reply, messages::TextRule::AsSent);
    if (head.resultCode() == messages::kReplySucceeded) return reply;
    toast(head.resultMsg(), view);
    return nullptr;
}

// When the escaping yields no value the result is an empty string, so a caller cannot tell that
// case from empty input.
std::string CoachTicketService::urlEncoded(const std::string& text) {
    return platform::PercentEscaping::escape(text, platform::PercentEscaping::kUrlAllowed).value_or(std::string());
}

std::string CoachTicketService::componentEncoded(const std::string& text) {
    return platform::PercentEscaping::escape(text, platform::PercentEscaping::kComponentAllowed).value_or(std::string());
}

// Works on its own copy, so the record's text is untouched: "2020-01-02+08:30" gives "2020-01-02
// 08:30". Each plus is replaced, including one meant literally.
std::string CoachTicketService::plusAsSpace(std::string text) {
    std::replace(text.begin(), text.end(), '+', ' ');
    return text;
}

// The price line's text is a format of three amounts; a text that is not
// made only of "%f"-like conversions (and "%%") is shown as it stands.
std::string CoachTicketService::formatAmounts(const std::string& format, double a, double b, double c) {
    int conversions = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        // "%%" prints a percent sign and takes no argument, so both characters are skipped and
        // nothing is counted.
        if (i + 1 < format.size() && format[i + 1] == '%') {
            ++i;
            continue;
        }
        // Steps over width and precision: for "%.2f" j passes "." and "2" and stops at "f".
        std::size_t j = i + 1;
        while (j < format.size() && (std::isdigit(static_cast<unsigned char>(format[j])) || format[j] == '.')) ++j;
        // A conversion such as "%s" or "%d", or a lone "%" at the end, would make snprintf read a
        // double as another type, so the text goes back unformatted.
        if (j >= format.size() || format[j] != 'f') return format;
        ++conversions;
        i = j;
    }
    // Only three amounts are passed, and a fourth conversion would read an argument that is not
    // there. Fewer than three is fine, as surplus arguments are ignored.
    if (conversions > 3) return format;
    char text[512];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // Output longer than 511 characters is cut off, and the terminating zero is still written.
    std::snprintf(text, sizeof text, format.c_str(), a, b, c);
#pragma GCC diagnostic pop
    return text;
}

void CoachTicketService::toast(const std::string& text, const std::shared_ptr<platform::View>& view) {
    NSStringAlertView::showAlertWithStringUIView(text, view);
}

std::shared_ptr<platform::Label> CoachTicketService::row(const platform::Rect& frame, const std::string& text,
                                                        double size) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setText(text);
    label->setFont(platform::Font::systemFontOfSize(size));
    return label;
}

// The rule's width is read from the view's current bounds, so the view must have its final width
// before this call. ruleY is in the view's coordinates, not relative to the heading's frame.
void CoachTicketService::addHeading(platform::View& into, const platform::Rect& frame, const std::string& text,
                                    double fontSize, double ruleY) {
    using namespace platform;
    auto heading = std::make_shared<Label>(frame);
    heading->setText(text);
    heading->setFont(Font::boldSystemFontOfSize(fontSize));
    heading->setTextColor(Color::rgb(117, 117, 117));
    into.addSubview(heading);
    const double w = into.bounds().width();
    // Each dot is a view of its own: at a width of 320, x runs from 2 to 318 and adds 159 of them.
    for (double x = 2; x < w; x += 2) {
        auto dot = std::make_shared<View>(Rect{x, ruleY, 1, 1});
        dot->setBackgroundColor(Color::rgb(117, 117, 117));
        into.addSubview(dot);
    }
}
