/*
 * Asks which goods the user's coins can buy and lists them, and lets the user pick one of four
 * packages. viewDidLoad builds the controls and then sends the goods request; its reply ends
 * either in showGoods or in a failure text, both on goodsLabel_. A tap on a package stores that
 * package's text in exchangeCount_, and markChosen repaints the row of buttons from that text. The
 * exchange button sends nothing: it shows a notice whichever package is chosen. The label has to
 * exist before the request goes out, because the reply writes to it without a check.
 */
#include "features/coins/ONetCointExchangeViewController.h"

#include <google/protobuf/descriptor.h>

#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "app/transport/PostUtil.h"
#include "messages/core/PlainJson.h"
#include "messages/reply/PortReply.h"
#include "messages/rewards/GetYwGoodsForCoinExchang.pb.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {
// Runs during static initialisation, so the class registry can make this screen from its name
// alone.
const RegisterViewController<ONetCointExchangeViewController> registeredONetCointExchangeViewController(
    ONetCointExchangeViewController::kClassName);

const Color kChosen = Color::rgb(0, 122, 255);

using Goods = GetYwGoodsForCoinExchang::Reply;

// What a good offered is called: its name alone, or the first non-empty
// name its object gives.
std::string goodsText(const Value& item) {
    // A plain text is the name itself, so it returns before the reader below, which is for
    // objects.
    if (item.is_string()) return item.get<std::string>();
    const auto good = messages::readPlainJson<Goods::ItemList>(item, messages::TextRule::TextOnly);
    // The order is the preference: a good with an empty name, goodsName "A" and title "B" is
    // called "A". Pointers are looped over so that the strings aren't copied into the list. A good
    // with all three empty gives an empty text, which showGoods leaves out.
    for (const std::string* text : {&good.name(), &good.goodsName(), &good.title()})
        if (!text->empty()) return *text;
    return {};
}

// The goods as they came: a text or an object each, which the schema's
// list of objects alone would not keep.
const Value& goodsList(const Value& content) {
    const std::string& key = messages::fieldName<Goods>(Goods::kItemListFieldNumber);
    // Static, because the function returns a reference and a local array would be gone by then. A
    // missing key or a value that isn't an array gives this empty list, which showGoods turns into
    // its "no goods" text.
    static const Value none = Value::array();
    const auto it = content.find(key);
    return it != content.end() && it->is_array() ? *it : none;
}

std::shared_ptr<Label> plainLabel(const Rect& frame, const std::string& text, double size) {
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    label->setFont(Font::systemFontOfSize(size));
    label->setTextColor(Color::rgb(51, 51, 51));
    return label;
}
}  // namespace

// The position in this list is the button's tag, and the text is both the button's title and the
// value kept in exchangeCount_. The initial "30" of exchangeCount_ must stay in the list, or no
// button would be marked at first.
const std::vector<std::string>& ONetCointExchangeViewController::packages() {
    static const std::vector<std::string> all{"30", "70", "150", "500"};
    return all;
}

void ONetCointExchangeViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitle("金币兑换");
    setLeftButtonHiden(false);
    view()->setBackgroundColor(Color::white());

    const double W = width(), M = margin();
    auto weak = weakSelf<ONetCointExchangeViewController>();
    double y = 16;
    view()->addSubview(plainLabel(Rect{M, y, W - 2 * M, 20}, "可兑换的商品", 15));
    y += 26;
    goodsLabel_ = plainLabel(Rect{M, y, W - 2 * M, 66}, "正在获取...", 14);
    goodsLabel_->setNumberOfLines(3);
    goodsLabel_->setTextColor(Color::rgb(102, 102, 102));
    view()->addSubview(goodsLabel_);
    y += 76;

    view()->addSubview(plainLabel(Rect{M, y, W - 2 * M, 20}, "选择兑换的流量(MB)", 15));
    y += 30;
    // Four buttons and three gaps fill the width between the margins: with W 320 and M 10, each
    // side is (300 - 30) / 4 = 67.5. The 4 and the 3 are tied to the four packages, so another
    // package means changing them too.
    const double gap = 10, side = (W - 2 * M - 3 * gap) / 4;
    for (std::size_t i = 0; i < packages().size(); ++i) {
        auto button = std::make_shared<Button>(Rect{M + double(i) * (side + gap), y, side, 36});
        button->setTag(long(i));
        button->setTitleForState(packages()[i]);
        button->layer()->setCornerRadius(3);
        button->layer()->setBorderWidth(1);
        button->layer()->setBorderColor(kChosen);
        button->addTargetActionForControlEvents(weak, &ONetCointExchangeViewController::packageTouch,
                                                ControlEventTouchUpInside);
        view()->addSubview(button);
        packageButtons_.push_back(button);
    }
    // The loop gives the buttons no background or title colour, so this first call is what makes
    // them look chosen or not.
    markChosen();
    y += 60;

    auto exchange = std::make_shared<Button>(Rect{M, y, W - 2 * M, 44});
    exchange->setTitleForState("立即兑换");
    exchange->setTitleColorForState(Color::white());
    exchange->setBackgroundColor(kChosen);
    exchange->layer()->setCornerRadius(3);
    exchange->addTargetActionForControlEvents(weak, &ONetCointExchangeViewController::exchangeTouch,
                                              ControlEventTouchUpInside);
    view()->addSubview(exchange);

    // Sent last, once the label that takes the answer is in place.
    getYwGoodsForCoinExchang();
}

void ONetCointExchangeViewController::getYwGoodsForCoinExchang() {
    auto user = UserContext::getInstance();
    const Bytes content = GetYwGoodsForCoinExchang::builder()
                              .setCellphone(user->userTelNumber())
                              .setAccessToken(user->userToken())
                              .build()
                              ->data();
    // The callback holds the screen weakly, so a pending request doesn't keep it alive; a reply
    // that comes after the screen is gone is dropped.
    std::weak_ptr<ONetCointExchangeViewController> weak = sharedAs<ONetCointExchangeViewController>();
    PostUtil::create()->newMsgTypeContentCallBack(kGoodsType, content, [weak](const Value* reply, const std::string& code) {
        auto self = weak.lock();
        if (!self) return;
        // A reply that came with any code but "1" is replaced by null here, so its content is not
        // read. On failure only the label changes, and goods_ keeps what it held.
        const Value* given = code == "1" ? reply : nullptr;
        if (!messages::replySucceeded(given, messages::TextRule::TextOnly)) {
            self->goodsLabel_->setText("商品获取失败，请稍后再试");
            return;
        }
        self->showGoods(goodsList(messages::replyContent(given)));
    });
}

void ONetCointExchangeViewController::showGoods(const Value& itemList) {
    // Each reply replaces the earlier goods instead of adding to them.
    goods_.clear();
    for (const auto& item : itemList)
            if (auto text = goodsText(item); !text.empty()) goods_.push_back(text);
    std::string shown;
    // The line break goes before every good but the first: "A" and "B" give "A", a break, "B",
    // with nothing trailing.
    for (const auto& text : goods_) shown += (shown.empty() ? "" : "\n") + text;
    goodsLabel_->setText(shown.empty() ? "暂无可兑换的商品" : shown);
}

void ONetCointExchangeViewController::packageTouch(Control& sender) {
    // A negative tag turns into a huge unsigned index, so the one comparison below refuses tags on
    // both sides of the range.
    const auto index = std::size_t(sender.tag());
    if (index >= packages().size()) return;
    exchangeCount_ = packages()[index];
    markChosen();
}

void ONetCointExchangeViewController::markChosen() {
    for (std::size_t i = 0; i < packageButtons_.size(); ++i) {
        // The choice is matched by text, not by index, so exactly one button is marked as long as
        // the packages differ. Every button is repainted, which also clears the one chosen before.
        const bool chosen = packages()[i] == exchangeCount_;
        packageButtons_[i]->setSelected(chosen);
        packageButtons_[i]->setBackgroundColor(chosen ? kChosen : Color::white());
        packageButtons_[i]->setTitleColorForState(chosen ? Color::white() : kChosen);
    }
}

void ONetCointExchangeViewController::exchangeTouch(Control&) {
    // The exchange itself is the operator's subscribers' own: a user of another network is told so.
    notice_ = std::make_shared<AlertView>("提示", kReservedNotice, std::weak_ptr<AlertViewDelegate>(), "确定");
    notice_->show();
}
