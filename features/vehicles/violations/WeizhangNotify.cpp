/*
 * Builds a notice pop-up from computed frames, stacked from top to bottom, on one dimmed overlay
 * that is kept between showings. The "show again" choice is read from the user context in the
 * constructor, toggled in memory by the check button and written back when the pop-up is left by
 * the close button or by the link. The link is kept as text at showing time and checked against
 * the allowed hosts only when it is tapped. Its page is pushed on the navigation controller of the
 * source controller, which therefore has to be set before the tap.
 */
#include "features/vehicles/violations/WeizhangNotify.h"

#include <algorithm>
#include <cmath>

#include "app/UIButtonButtonStyle.h"
#include "app/UserContext.h"
#include "shell/MyWebViewController.h"
#include "features/vehicles/violations/WeizhangSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "platform/ui/web/WebAddress.h"

using namespace platform;
using W = WeizhangSupport;

// Screen size and stored choice are read once, here. A later showing uses the same size and the
// choice as the buttons last left it.
WeizhangNotify::WeizhangNotify() {
    userContext_ = UserContext::getInstance();
    const Rect screen = Screen::mainScreen().bounds();
    width_ = int(screen.width());
    height_ = int(screen.height());
    shouldShowKeyNotifyAlert_ = userContext_->weizhangNotifyShow();
    keyNotifyDialogView_ = std::make_shared<View>(Rect{0, 0, double(width_), double(height_)});
    keyNotifyDialogView_->setBackgroundColor(Color{0, 0, 0, 0.3});
    keyNotifyDialogView_->setUserInteractionEnabled(true);
}

// Anything unclear counts as a refusal: an address that does not parse, an empty host, or a
// setting that is absent or not an array. Hosts are compared as whole strings, so an entry for a
// domain does not cover its subdomains, and entries that are not strings are skipped.
bool WeizhangNotify::isAllowedLink(const std::string& url) {
    auto address = WebAddress::parse(url);
    if (!address || address->scheme() != "https" || address->host().empty()) return false;
    const Value hosts = Settings::shared().value("vehicles.notice_link_hosts");
    if (!hosts.is_array()) return false;
    return std::any_of(hosts.begin(), hosts.end(),
                       [&](const Value& h) { return h.is_string() && h.get<std::string>() == address->host(); });
}

void WeizhangNotify::showKeyNotifyDialogWithContentAndUrl(const std::optional<std::string>& content,
                                                         const std::optional<std::string>& url) {
    // The overlay is reused, so the box of the previous showing is taken off first; otherwise
    // boxes would pile up. Resetting the link button makes linkButton() null for a notice without
    // a link.
    keyNotifyUrl_ = url.value_or("");
    for (const auto& old : keyNotifyDialogView_->subviews()) old->removeFromSuperview();
    linkButton_.reset();
    const double W0 = width_, H = height_;
    // The buttons get a weak pointer to this object, so they do not keep it alive. It is empty
    // unless the object is already owned by a shared_ptr, so create it with make_shared and keep
    // that pointer while the pop-up is up.
    auto self = weak_from_this();

    // The height is still 0 because it depends on the text and the link; the final frame is set
    // near the end. Until then the clipping box would show none of its children.
    box_ = std::make_shared<View>(Rect{std::floor((W0 - 260) / 2), 0, 260, 0});
    box_->setBackgroundColor(Color::white());
    box_->layer()->setCornerRadius(4);
    box_->setClipsToBounds(true);
    keyNotifyDialogView_->addSubview(box_);

    auto title = W::label({20, 0, 220, 50}, "通知", 18, "0091ea");
    title->setTextAlignment(TextAlignment::Center);
    box_->addSubview(title);

    textView_ = std::make_shared<TextView>(Rect{20, 50, 220, 110});
    textView_->setEditable(false);
    const bool hasText = content.has_value();
    // A link without text is ignored: the detail button appears only with both a text and a
    // non-empty address.
    const bool hasLink = hasText && url && !url->empty();
    if (hasText) {
        textView_->setTextColor(W::color("3c3c3c"));
        textView_->setFont(Font::systemFontOfSize(15));
        textView_->setText(*content);
        box_->addSubview(textView_);
        const double t =
            TextLayout::sizeWithFontConstrainedToSize(*content, Font::systemFontOfSize(15), {220, 0.3 * H}).height;
        const double u = t + 50;
        Rect f = textView_->frame();
        // The measured text height, at most 0.3 of the screen height, gets 50 of padding and a
        // lower limit. A text 40 high gives u = 90, so the view is 110 high, or 130 with a link; a
        // text 100 high gives 150, or 170 with a link.
        f.size.height = hasLink ? (u > 110 ? u + 20 : 130) : std::max(u, 110.0);
        textView_->setFrame(f);
    }
    // l is the top of the button row. Without text the view keeps its first frame although it is
    // not in the box, so l is 50 + 110 = 160. With a link, l moves 30 below the text: 5 gap, 15
    // button, 10 gap.
    double l = textView_->frame().maxY();
    if (hasLink) {
        const Rect tv = textView_->frame();
        linkButton_ = std::make_shared<Button>(Rect{tv.maxX() - 80, tv.maxY() + 5, 80, 15});
        linkButton_->setTitleForState(platform::localized("see_detail"));
        linkButton_->setTitleColorForState(W::color("0091ea"));
        linkButton_->titleLabel()->setFont(Font::systemFontOfSize(15));
        linkButton_->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Right);
        linkButton_->addTargetActionForControlEvents(self, &WeizhangNotify::openNoticeURL, ControlEventTouchUpInside);
        box_->addSubview(linkButton_);
        l = linkButton_->frame().maxY() + 10;
    }

    auto check = std::make_shared<Button>(Rect{0, l, 107, 50});
    check->setTag(kCheckTag);
    check->addTargetActionForControlEvents(self, &WeizhangNotify::buttonTouch, ControlEventTouchUpInside);
    auto square = std::make_shared<View>(Rect{22, 19, 12, 12});
    square->layer()->setBorderWidth(1);
    square->layer()->setBorderColor(W::color("d5d5d5"));
    // The square and the label only decorate the check button, so they take no touches and a tap
    // on them counts for the button.
    square->setUserInteractionEnabled(false);
    checkImage_ = std::make_shared<ImageView>(Rect{0, 0, 12, 12});
    checkImage_->setImage(Image::named("勾"));
    // The tick means "do not show again", so it is visible only for "no". An empty or other stored
    // value shows as unticked.
    checkImage_->setHidden(shouldShowKeyNotifyAlert_ != "no");
    square->addSubview(checkImage_);
    check->addSubview(square);
    auto noMore = W::label({42, 15, 60, 20}, platform::localized("dialog_no_more_vision"), 12, "757575");
    noMore->setUserInteractionEnabled(false);
    check->addSubview(noMore);
    box_->addSubview(check);

    guanbiButton_ = std::make_shared<Button>(Rect{260 - 22 - 75, l + 11, 75, 27});
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*guanbiButton_, "1", platform::localized("btn_close"), kCloseTag);
    guanbiButton_->addTargetActionForControlEvents(self, &WeizhangNotify::buttonTouch, ControlEventTouchUpInside);
    box_->addSubview(guanbiButton_);

    for (double y : {50.0, l}) {
        auto line = std::make_shared<View>(Rect{0, y, 260, 1});
        line->setBackgroundColor(W::color("d5d5d5"));
        box_->addSubview(line);
    }
    // The button row adds 50 below l. For l = 160 the box is 210 high, and on a screen 640 high
    // its top is (640 - 225) / 2 = 207.5, slightly above the middle. Without a key window the box
    // is built but not shown.
    box_->setFrame({box_->frame().x(), (H - (l + 50 + 15)) / 2, 260, l + 50});
    if (auto window = Application::sharedApplication().keyWindow()) window->addSubview(keyNotifyDialogView_);
}

// Both buttons arrive here and are told apart by tag. A tick changes only the member and the
// image; nothing is stored until the pop-up closes.
void WeizhangNotify::buttonTouch(Control& sender) {
    if (sender.tag() == kCheckTag) {
        if (shouldShowKeyNotifyAlert_ == "no") {
            checkImage_->setHidden(true);
            shouldShowKeyNotifyAlert_ = "yes";
        } else {
            checkImage_->setHidden(false);
            shouldShowKeyNotifyAlert_ = "no";
        }
    } else if (sender.tag() == kCloseTag) {
        storeChoice();
        keyNotifyDialogView_->removeFromSuperview();
    }
}

// An empty choice means that nothing was stored and the box was not touched, so the user context
// is left as it is.
void WeizhangNotify::storeChoice() {
    if (!shouldShowKeyNotifyAlert_.empty()) userContext_->setWeizhangNotifyShow(shouldShowKeyNotifyAlert_);
}

// The choice is stored and the pop-up closed before the checks, so a refused link or a source
// controller that is gone still ends the notice, just without a page.
void WeizhangNotify::openNoticeURL(Control&) {
    storeChoice();
    keyNotifyDialogView_->removeFromSuperview();
    // The page shares the web container's session: only the operator's own HTTPS pages.
    if (!isAllowedLink(keyNotifyUrl_)) return;
    auto source = sourceController_.lock();
    auto nav = source ? source->navigationController() : nullptr;
    if (!nav) return;
    auto web = std::make_shared<MyWebViewController>();
    web->setExchangeJsonString(toJsonWithTitleAndUrl("详情", keyNotifyUrl_));
    web->setHidesBottomBarWhenPushed(true);
    nav->pushViewControllerAnimated(web, true);
}

// Each pair becomes a member of one JSON object, written compactly. The replace handler
// substitutes invalid UTF-8 bytes; the default handler would throw on them.
std::string WeizhangNotify::toJsonWithTitleAndUrl(const std::string& title, const std::string& url) {
    return Value{{"webTitle", title}, {"webUrl", url}}.dump(-1, ' ', false, Value::error_handler_t::replace);
}
