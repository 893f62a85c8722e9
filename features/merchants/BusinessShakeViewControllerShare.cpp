// The merchant shake's share sheet: four channels for telling friends about
// a prize, SMS through the composer and the others through the sharing client.
#include "app/MyAlertManager.h"
#include "app/UIColorExtend.h"
#include "features/merchants/BusinessShakeViewController.h"
#include "features/merchants/MerchantText.h"
#include "platform/device/sharing/SharingClient.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Application.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

using merchanttext::localized;

// The sheet's geometry in points. The 240 subtracted from the width in showSharePopView is four
// channel sides of 60, a separate number from the panel height that happens to be equal, so a
// change to kChannelSide has to be carried over there by hand.
constexpr double kPanelHeight = 240, kChannelSide = 60;
// Index of the SMS row in kChannels. It must move with that row, because onShareButtonTouched
// compares it with the button's tag.
constexpr int kSmsChannel = 2;
// The sharing client's "news" media type.
constexpr int kNewsMediaType = 2;

// One button of the sheet: a text key for localized, an image name, and the channel name that
// platformCodeFor turns into a number. The SMS row leaves the name empty because its branch
// returns before the name is read.
struct Channel {
    const char* titleKey;
    const char* icon;
    const char* name;
};
// The order here is the order on screen, and each index becomes a button's tag. The loop's limit
// of 4 and the tag check against 3 are written out separately, so adding or removing a row means
// changing both.
constexpr Channel kChannels[] = {
    {"dialog_weixin", "ic_share_wechat.png", "weixin"},
    {"dialog_pengyouquan", "ic_share_pengyouquan.png", "pengyouquan"},
    {"dialog_sms", "ic_share_sms.png", ""},
    {"dialog_QQ", "ic_share_qq.png", "qq"},
};

}  // namespace

// Matching is exact and case-sensitive. A name that is not listed, the empty one included, gives
// 0.
int BusinessShakeViewController::platformCodeFor(const std::string& channel) {
    if (channel == "pengyouquan") return 23;
    if (channel == "weixin") return 22;
    if (channel == "weibo") return 1;
    if (channel == "qq") return 24;
    return 0;
}

// Builds a fresh sheet on each call and hangs it on the key window instead of this controller's
// view. Without a key window nothing changes. A sheet still held from an earlier call is taken
// down first, so two never lie on top of each other.
void BusinessShakeViewController::showSharePopView() {
    auto window = Application::sharedApplication().keyWindow();
    if (!window) return;
    if (shareBgView_) shareBgView_->removeFromSuperview();
    // g is the gap left when four 60-point buttons share the width with five equal gaps. At W =
    // 320 it is (320 - 240) / 5 = 16, which puts the buttons at 16, 92, 168 and 244; the last ends
    // at 304, leaving 16 again.
    const double W = width(), H = height(), g = (W - 240) / 5;
    const auto weak = weakSelf<BusinessShakeViewController>();

    // The backdrop starts 64 down the window, and the panel's position is relative to it, hence
    // the second subtraction of 64. With H = 568 the backdrop is 504 high and the panel runs from
    // 264 to 504, ending at the backdrop's lower edge.
    shareBgView_ = std::make_shared<View>(Rect{0, 64, W, H - 64});
    shareBgView_->setBackgroundColor(Color::black().withAlpha(0.3));
    sharePopView_ = std::make_shared<View>(Rect{0, H - kPanelHeight - 64, W, kPanelHeight});
    sharePopView_->setBackgroundColor(UIColorExtend::getColor("f5f5f5"));

    auto heading = std::make_shared<Label>(Rect{g, 0, W, 60});
    heading->setCenter(Point{heading->center().x, 30});
    heading->setFont(Font::systemFontOfSize(16));
    heading->setTextColor(UIColorExtend::getColor("313131"));
    heading->setText(localized("dialog_share_to"));
    sharePopView_->addSubview(heading);

    for (int i = 0; i < 4; ++i) {
        auto button = std::make_shared<Button>(Rect{g + (g + kChannelSide) * i, 60, kChannelSide, 120});
        auto icon = Image::named(kChannels[i].icon);
        button->setImageForState(icon);
        button->setTitleForState(localized(kChannels[i].titleKey));
        button->titleLabel()->setFont(Font::systemFontOfSize(12));
        button->setTitleColorForState(UIColorExtend::getColor("313131"));
        // The icon above its title.
        const double iconWidth = icon ? icon->size().width : 0;
        // A button sets its image and title side by side. The negative left inset draws the title
        // back by the icon's width and the 45 pushes it down, while the image's bottom inset of 60
        // lifts the icon. A missing image counts as width 0.
        button->setTitleEdgeInsets(EdgeInsets{45, -iconWidth, 0, 0});
        button->setImageEdgeInsets(EdgeInsets{0, 0, 60, 0});
        button->setTag(i);
        button->addTargetActionForControlEvents(weak, &BusinessShakeViewController::onShareButtonTouched,
                                                ControlEventTouchUpInside);
        sharePopView_->addSubview(button);
    }

    const double cancelTop = kPanelHeight - buttonHeight();
    auto cancel = std::make_shared<Button>(Rect{0, cancelTop, W, buttonHeight()});
    cancel->setTitleForState(localized("dialog_cancel"));
    cancel->titleLabel()->setFont(Font::systemFontOfSize(16));
    cancel->setTitleColorForState(UIColorExtend::getColor("313131"));
    cancel->setBackgroundImageForState(UIColorExtend::createColorImgSize("ffffff", cancel->frame().size));
    cancel->setBackgroundImageForState(UIColorExtend::createColorImgSize("d5d5d5", cancel->frame().size),
                                       ControlStateHighlighted);
    cancel->addTargetActionForControlEvents(weak, &BusinessShakeViewController::closeShareTouch, ControlEventTouchUpInside);
    sharePopView_->addSubview(cancel);
    auto separator = std::make_shared<View>(Rect{0, cancelTop - 1, W, 1});
    separator->setBackgroundColor(UIColorExtend::getColor("d5d5d5"));
    sharePopView_->addSubview(separator);

    shareBgView_->addSubview(sharePopView_);
    window->addSubview(shareBgView_);

    // From below the screen, up past the resting place and back.
    auto panel = sharePopView_;
    // The resting centre has to be read before the first animation moves the panel. With H = 568
    // it is y = 384, and the starting centre is 568 + 120 = 688, so the panel's top edge begins at
    // 568 inside a backdrop only 504 high.
    const Point rest = panel->center();
    const double below = H + kPanelHeight / 2;
    // Each step starts in the completion of the one before: an instant jump down, 0.3 s up to 20
    // points above rest, then 0.2 s back. The blocks hold the panel themselves, so closing the
    // sheet midway leaves them a valid view.
    ViewAnimation::animate(0, 0, 0, [panel, rest, below] { panel->setCenter(Point{rest.x, below}); }, [panel, rest](bool) {
        ViewAnimation::animate(0.3, 0, 0, [panel, rest] { panel->setCenter(Point{rest.x, rest.y - 20}); }, [panel, rest](bool) {
            ViewAnimation::animate(0.2, 0, 0, [panel, rest] { panel->setCenter(rest); }, nullptr);
        });
    });
}

// Both members are emptied before the animation starts, so a second call returns at once and
// showSharePopView can already build a new sheet. The blocks keep the old views alive until the
// slide ends and the backdrop is removed, which takes the panel with it.
void BusinessShakeViewController::closeSharePopView() {
    auto backdrop = shareBgView_;
    auto panel = sharePopView_;
    shareBgView_.reset();
    sharePopView_.reset();
    if (!backdrop || !panel) return;
    const double below = height() + kPanelHeight / 2;
    ViewAnimation::animate(0.5, 0, 0, [panel, below] { panel->setCenter(Point{panel->center().x, below}); },
                           [backdrop](bool) { backdrop->removeFromSuperview(); });
}

void BusinessShakeViewController::onShareButtonTouched(Control& sender) {
    const long tag = sender.tag();
    closeSharePopView();
    // The tag is about to index kChannels, so it is checked against the table's range first.
    if (tag < 0 || tag > 3) return;
    if (tag == kSmsChannel) {
        const bool can = MFMessageComposeViewController::canSendText();
        Log::system().info("can send SMS [{}]", can ? 1 : 0);
        if (!can) return;
        // The composer is kept in a member until the delegate call releases it. It gets only a
        // weak reference back to this controller, which avoids an ownership cycle.
        composer_ = MFMessageComposeViewController::create();
        composer_->setMessageComposeDelegate(
            std::weak_ptr<MFMessageComposeViewControllerDelegate>(sharedAs<BusinessShakeViewController>()));
        // A text message has room for the content and the link only, on separate lines; title and
        // image go to the other channels. The recipient is filled in only when shareMobile_ holds
        // a number.
        composer_->setBody(shareContent_ + "\n" + shareURL_);
        if (shareMobile_) composer_->setRecipients({*shareMobile_});
        composer_->presented();
        return;
    }
    shareToOtherAndUrlAndTitleAndContentAndImgUrl(kChannels[tag].name, shareURL_, shareTitle_, shareContent_, shareImageURL_);
}

void BusinessShakeViewController::shareToOtherAndUrlAndTitleAndContentAndImgUrl(const std::string& channel,
                                                                                const std::string& url,
                                                                                const std::string& title,
                                                                                const std::string& content,
                                                                                const std::string& imageUrl) {
    const std::string service = localized("pelix_service");
    const ShareContent share = SharingClient::content(content, service, SharingClient::imageWithUrl(imageUrl), title, url,
                                                      service, kNewsMediaType);
    // The callback captures nothing, so it can run after this controller is gone. Success is only
    // logged, while failure and cancelling also raise an alert; other states are ignored.
    SharingClient::shared().showShareViewWithType(platformCodeFor(channel), share,
                                                  [](ShareResponseState state, const std::optional<Error>& error) {
        if (state == ShareResponseStateSuccess) {
            Log::system().info("{}", localized("TEXT_SHARE_SUC"));
        } else if (state == ShareResponseStateFail) {
            Log::system().info("{} {} {}", localized("TEXT_SHARE_FAI"), error ? error->code : 0,
                               error ? error->message : std::string());
            MyAlertManager::showAlertMessage(localized("toast_webview_share_fail_no_app"));
        } else if (state == ShareResponseStateCancel) {
            Log::system().info("分享取消");
            MyAlertManager::showAlertMessage(localized("toast_webview_share_cancel"));
        }
    });
}

void BusinessShakeViewController::messageComposeViewControllerDidFinishWithResult(MFMessageComposeViewController&,
                                                                                  MessageComposeResult result) {
    // Indexed by the result's numeric value, so the order must follow the enumeration. A value
    // outside 0 to 2 is not logged, but the composer is still released.
    static const char* const kResults[] = {"Result: canceled", "Result: Sent", "Result: Failed"};
    if (result >= 0 && result <= 2) Log::system().info("{}", kResults[result]);
    composer_.reset();
}
