/*
 * Shows one page of rules text that the server sends with light markup. viewDidLoad builds an
 * empty label in a scroll view and then sends the request; the reply is checked, stripped of its
 * tags and measured, and the label and the scrolling area are sized to it.
 */
#include "features/coins/HuodongguizeViewController.h"

#include <algorithm>

#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "app/transport/PostUtil.h"
#include "features/coins/CoinText.h"
#include "messages/reply/PortReply.h"
#include "messages/rewards/GetActivityListInfo511.pb.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLayout.h"

using namespace platform;

namespace {

const RegisterViewController<HuodongguizeViewController> registeredHuodongguizeViewController(
    HuodongguizeViewController::kClassName);

// The search goes on behind the inserted text, so a replacement is not itself searched. The search
// text must not be empty, or the loop would not end.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

// A closing paragraph tag becomes a blank line, so paragraphs stay apart once the tags are gone.
std::string HuodongguizeViewController::plainText(std::string html) {
    replaceAll(html, "<html>", "");
    replaceAll(html, "</html>", "");
    replaceAll(html, "<p>", "");
    replaceAll(html, "</p>", "\n\n");
    replaceAll(html, "<b>", "");
    replaceAll(html, "</b>", "");
    return html;
}

void HuodongguizeViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(cointext::localized("title_gold_coin_rule"));
    setLeftButtonHiden(false);
    const Rect bounds = view()->bounds();
    scrollView_ = std::make_shared<ScrollView>(bounds);
    scrollView_->setShowsVerticalScrollIndicator(false);
    // A content width below the page's rules out sideways scrolling, and 20 extra in height lets
    // even a short text scroll.
    scrollView_->setContentSize(Size{20, bounds.height() + 20});
    view()->addSubview(scrollView_);
    label_ = std::make_shared<Label>(Rect{20, 0, bounds.width() - 40, 0});
    label_->setNumberOfLines(0);
    label_->setFont(Font::systemFontOfSize(14));
    label_->setTextColor(UIColorExtend::getColor("888888"));
    scrollView_->addSubview(label_);
    // Sent last, since the reply writes to label_ and scrollView_.
    activitysListInfo();
}

void HuodongguizeViewController::activitysListInfo() {
    auto user = UserContext::getInstance();
    auto request = GetActivityListInfo::builder().setCellphone(user->userTelNumber()).setAccessToken(user->userToken()).build();
    PostUtil::create()->newMsgTypeContentDelegate(kActivityType, request->data(),
                                                  std::dynamic_pointer_cast<PostCallBackDelegate>(shared_from_this()));
}

void HuodongguizeViewController::callBackStringErrorCode(const Value* reply, long code) {
    const auto read =
        messages::readPortReply<GetActivityListInfo::Reply>(code == 1 ? reply : nullptr, messages::TextRule::AsSent);
    if (!read.is(GetActivityListInfo::replyType) || !read.succeeded() || !read.content.hasStealCoinDetail()) return;
    const double W = view()->bounds().width() - 40;
    label_->setText(plainText(read.content.stealCoinDetail()));
    // Measured with the label's own width and font, or the height would not fit. A text 600 high
    // on a page of 500 gives a label of 640 and a content height of 660; one of 300 keeps 520.
    const double textHeight =
        TextLayout::sizeWithFontConstrainedToSize(label_->text(), Font::systemFontOfSize(14), Size{W, 1e7}).height;
    label_->setFrame(Rect{20, 0, W, textHeight + 40});
    // A rules text taller than the page can still be scrolled to its end.
    const double bottom = textHeight + 40 + 20;
    scrollView_->setContentSize(Size{20, std::max(view()->bounds().height() + 20, bottom)});
}
