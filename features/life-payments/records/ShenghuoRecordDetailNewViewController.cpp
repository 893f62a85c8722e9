/*
 * Shows one utility payment, opened in either of two ways. With a record at hand the rows are
 * filled at once and the reply adds the note, the steps and the prizes; with only a serial id the
 * rows stay empty until the reply fills them. Both sources share one message schema, so the same
 * fill and the same static rules serve them. Address, means, medal, tips, notes, timeline and
 * prizes are stacked from the bottom of what lies above, so they have to be placed in that order.
 */
#include "features/life-payments/records/ShenghuoRecordDetailNewViewController.h"

#include <cstdlib>

#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "app/transport/PostUtil.h"
#include "shell/MyWebViewController.h"
#include "features/life-home/bills/LifeText.h"
#include "features/life-home/bills/LifeViews.h"
#include "messages/billkinds/BillKinds.h"
#include "messages/life/QueryPublicServicePayRecordDetail3261.pb.h"
#include "messages/reply/PortReply.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Utf16.h"

using namespace platform;
using lifetext::localized;

namespace {

const RegisterViewController<ShenghuoRecordDetailNewViewController> registeredShenghuoRecordDetailNewViewController(
    ShenghuoRecordDetailNewViewController::kClassName);

using lifeviews::blankLabel;

}  // namespace

// Takes the first seven characters of the pay time and puts the localized year text in place of
// the dash: "2016-05-09 10:00:00" gives "2016", that text, then "05", which goes into the bill
// kind's own fee text. A missing or short time, a missing type or an unknown kind gives nothing,
// which the callers show as an empty fee row.
std::optional<std::string> ShenghuoRecordDetailNewViewController::feeText(const Detail& record) {
    const std::string& payTime = record.payTime();
    if (!record.hasPayTime() || payTime.size() < 8 || !record.hasType()) return std::nullopt;
    const billkinds::BillKind* kind = billkinds::named(record.type());
    if (!kind) return std::nullopt;
    const char* key = kind->texts.recordFee;
    std::string month;
    for (char c : payTime.substr(0, 7)) month += c == '-' ? localized("text_nian") : std::string(1, c);
    return lifetext::format(localized(key), month);
}

// Compares the day as a number made of its digits: "2016-05-09 12:30:00" is cut at the space and
// becomes 20160509, which just passes, while the day before gives 20160508 and fails. This relies
// on padded months and days, since "2016-5-9" would become 201659. A payment of exactly 30 counts.
// The tests run left to right, so payment is dereferenced only after isPureFloat has accepted it.
bool ShenghuoRecordDetailNewViewController::earnsLowCarbon(const Detail& record) {
    const std::string& payTime = record.payTime();
    std::string digits;
    for (char c : payTime.substr(0, payTime.find(' ')))
        if (c != '-') digits += c;
    const auto payment = lifetext::ifGiven(record.hasPayment(), record.payment());
    return UserContext::isPureFloat(digits) && std::strtod(digits.c_str(), nullptr) >= 20160509 &&
           UserContext::isPureFloat(payment) && std::strtod(payment->c_str(), nullptr) >= 30;
}

void ShenghuoRecordDetailNewViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(localized("mine_life_record"));
    currentProgressStatus_ = -1;
    progressArray_.clear();
    prizeArray_.clear();
    // The exchange string has to be read first: the fee text needs recordDic_, and initViews
    // chooses its branch by it and shows jiaofeiType_.
    if (!exchangeJsonString().empty()) getExchangeString();
    if (recordDic_) jiaofeiType_ = feeText(*recordDic_).value_or("");
    initViews();
    queryPublicServicePayRecordDetail();
}

// Text that is no JSON object, or a key that is absent or null, leaves the matching field unset.
// The screen then works with what it has, down to a query with an empty serial number.
void ShenghuoRecordDetailNewViewController::getExchangeString() {
    auto input = dictionaryWithJsonString(exchangeJsonString());
    if (!input || !input->is_object()) return;
    if (auto it = input->find("recordDic"); it != input->end() && !it->is_null()) recordDic_ = messages::readPlainJson<Detail>(*it);
    if (auto it = input->find("snId"); it != input->end() && !it->is_null()) snId_ = lifetext::text(*input, "snId");
}

void ShenghuoRecordDetailNewViewController::initViews() {
    const double W = width(), M = margin(), C = contentWidth();
    buildHeader();
    company_ = makeRow(90, std::nullopt);
    fee_ = makeRow(bottom(*company_.box), std::string("payment"));
    account_ = makeRow(bottom(*fee_.box), std::string("house_numner"));
    time_ = makeRow(bottom(*account_.box), std::string("create_time"));
    address_ = makeRow(bottom(*time_.box), std::string("address"));
    payType_ = makeRow(bottom(*address_.box), std::string("life_tran_pay_type"));

    lowCarbon_ = std::make_shared<View>(Rect{0, 0, W, 120});
    // The children are laid out for the full 120 points; clipping keeps them inside whatever frame
    // the strip is given later.
    lowCarbon_->setClipsToBounds(true);
    auto title = blankLabel(Rect{M, 0, C, 40}, 12, "313131");
    title->setText(localized("low_carbon"));
    lowCarbon_->addSubview(title);
    auto medal = std::make_shared<ImageView>(Rect{M, 40, 70, 70});
    medal->setImage(Image::named("5_勋章_默认"));
    lowCarbon_->addSubview(medal);
    // With a width of 320 and a margin of 10, the text starts at 90 and is 180 wide, ending at
    // 270, 4 points short of the arrow at 274.
    const double textX = 2 * M + 70, textW = (W - 46 - 4) - textX;  // up to the arrow
    auto message = blankLabel(Rect{textX, 40, textW, 40}, 16, "313131");
    TextAttributes plain;
    plain.font = Font::systemFontOfSize(16);
    plain.foregroundColor = UIColorExtend::getColor("313131");
    AttributedString text(localized("reduce_carbon_release"), plain);
    TextAttributes orange;
    orange.foregroundColor = UIColorExtend::getColor("ff9000");
    // Colours the three UTF-16 units that follow the "reduce" text, which fits only a message that
    // begins with that text. If it is 2 units long, the range covers units 2 to 4 and the message
    // needs at least 5; a shorter translation stays plain instead of getting a range past its end.
    const std::size_t from = utf16::length(localized("reduce"));
    if (from + 3 <= utf16::length(text.string())) text.addAttributes(orange, Range{from, 3});
    message->setAttributedText(text);
    lowCarbon_->addSubview(message);
    auto slogan = blankLabel(Rect{textX, 80, textW, 30}, 12, "259b23");
    slogan->setText(localized("low_carbon_slogan"));
    lowCarbon_->addSubview(slogan);
    // Centred on the medal: 63 + 12 and 40 + 35 both give 75.
    auto arrow = std::make_shared<ImageView>(Rect{W - 46, 63, 24, 24});
    arrow->setImage(Image::named("5_进入按钮"));
    lowCarbon_->addSubview(arrow);
    lowCarbon_->addSubview(lifeviews::line(Rect{0, 119.5, W, 0.5}));
    // The controller holds the strip and the strip holds this handler, so a strong reference here
    // would keep the controller alive in a cycle.
    lifeviews::addTap(*lowCarbon_, [weak = weakSelf<ShenghuoRecordDetailNewViewController>()] {
        if (auto self = weak.lock()) self->ditanTouch();
    });
    scrollView_->addSubview(lowCarbon_);

    if (recordDic_) {
        fill(*recordDic_);
        stackFromAddress(10, 30);
    } else {
        // Nothing to show yet: address, means and medal all collapse at the bottom of the time
        // row, so the tips sit 10 points under it until fill opens the rows for the reply.
        setStatus("", "");
        placeRow(address_, bottom(*time_.box), false);
        placeRow(payType_, bottom(*time_.box), false);
        lowCarbon_->setHidden(true);
        lowCarbon_->setFrame(Rect{0, bottom(*payType_.box), 0, 0});
        placeTips(Rect{M, bottom(*lowCarbon_) + 10, C, 30});
    }
}

// Called from initViews for a record handed over, or from the callback for an order known by its
// serial id. jiaofeiType_ has to be set beforehand, as it is not derived here. The caller places
// the tips afterwards, because the medal's bottom may have moved.
void ShenghuoRecordDetailNewViewController::fill(const Detail& record) {
    setStatus(record.period(), record.isFinished());
    setAmount(record.payment());
    company_.value->setText(record.companyName());
    fee_.value->setText(jiaofeiType_);
    account_.value->setText(record.account());
    time_.value->setText(record.payTime());
    address_.value->setText(record.address());
    payType_.value->setText(record.payType());
    placeRow(address_, bottom(*time_.box), !record.address().empty());
    placeRow(payType_, bottom(*address_.box), !record.payType().empty());
    const bool medal = earnsLowCarbon(record);
    lowCarbon_->setHidden(!medal);
    // Without the medal the strip has no height at the bottom of the pay type row, so its own
    // bottom is that same y and the tips close up.
    lowCarbon_->setFrame(medal ? Rect{0, bottom(*payType_.box), double(width()), 120} : Rect{0, bottom(*payType_.box), 0, 0});
}

void ShenghuoRecordDetailNewViewController::stackFromAddress(double tipsGap, double tipsHeight) {
    placeTips(Rect{margin(), bottom(*lowCarbon_) + tipsGap, contentWidth(), tipsHeight});
}

void ShenghuoRecordDetailNewViewController::queryPublicServicePayRecordDetail() {
    auto user = UserContext::getInstance();
    // A record's serial number wins over snId_ when both were handed over.
    const std::string snid = recordDic_ ? recordDic_->snid() : snId_.value_or("");
    auto request = QueryPublicServicePayRecordDetail::builder()
                       .setCellphone(user->userTelNumber())
                       .setAccessToken(user->userToken())
                       .setSnid(snid)
                       .build();
    PostUtil::create()->newMsgTypeContentDelegateWithName(kDetailType, request->data(),
                                                          std::dynamic_pointer_cast<PostCallBackDelegate>(shared_from_this()),
                                                          kDetailType);
}

// Takes the note, steps and prizes from the reply, and the rows as well when no record was handed
// over.
void ShenghuoRecordDetailNewViewController::callBackStringErrorCodeWithName(const Value* reply, long code, const std::string& name) {
    if (name != kDetailType) return;
    const auto read = messages::readPortReply<Detail>(reply);
    const Detail& content = read.content;
    // The record carries names, addresses and account numbers: only its result code goes to the log.
    Log::system().info("dic - resultCode {}", read.head.resultCode());
    if (!lifetext::succeeded(reply, code == 1 ? "1" : "0")) {
        // The message depends on how the screen was opened. Either way nothing is taken from the
        // reply and the rows stay as they are.
        UserContext::getInstance()->showAlertWithStringUIView(
            localized(recordDic_ ? "cant_get_payment_process" : "cant_get_payment_process_plz_wait"), view());
        return;
    }
    notes_ = content.note();
    // Rows shown from a record handed over are left alone. Otherwise the fee text is set before
    // fill, which copies it into its row, and the tips are placed after it.
    if (!recordDic_) {
        jiaofeiType_ = feeText(content).value_or("");
        fill(content);
        stackFromAddress(20, 40);
    }
    // Steps and prizes go into fields before the views are built, since createProgressAndPrizeView
    // reads them from there.
    takeSteps(content.periodListList());
    prizeArray_.assign(content.prizeListList().begin(), content.prizeListList().end());
    createProgressAndPrizeView();
}

// Builds its views at most once per screen; a later reply returns at the flag and adds no second
// set.
void ShenghuoRecordDetailNewViewController::createProgressAndPrizeView() {
    if (progressBuilt_) return;
    progressBuilt_ = true;
    const double W = width(), M = margin(), C = contentWidth();
    const double top = buildNotesAndTimeline(20);
    prizes_ = std::make_shared<View>(Rect{0, top, W, 41});
    prizes_->addSubview(lifeviews::line(Rect{0, 0, W, 0.5}));
    auto title = blankLabel(Rect{M, 1, 100, 40}, 12, "313131");
    title->setText(localized("payment_award"));
    prizes_->addSubview(title);
    // Positions are relative to the prize section, whose first 41 points hold the line and the
    // title. Each prize takes 80 for the ticket, 20 gap, 12 for the issue line and 30 below, 142
    // in all: the first starts at 41, the second at 183, and two prizes end at 325.
    double y = 41, end = 41;
    for (const auto& prize : prizeArray_) {
        auto left = std::make_shared<ImageView>(Rect{M, y, C, 80});
        left->setImage(Image::named("券-left-line"));
        auto name = blankLabel(Rect{0, 0, C - 105, 80}, 36, "fb6f5e");
        name->setTextAlignment(TextAlignment::Center);
        name->setText(prize.prizeName());
        left->addSubview(name);
        prizes_->addSubview(left);
        auto right = std::make_shared<ImageView>(Rect{W - M - 105, y, 105, 80});
        right->setImage(Image::named("券-1-right"));
        const std::string &value = prize.prizeValue(), &unit = prize.prizeUnit();
        const double vw = TextLayout::sizeWithFontConstrainedToSize(value, Font::systemFontOfSize(30), Size{W, 30}).width;
        const double uw = TextLayout::sizeWithFontConstrainedToSize(unit, Font::systemFontOfSize(12), Size{W, 12}).width;
        // Centres value, 3-point gap and unit as one group on the 105-point picture. A value 40
        // wide and a unit 12 wide start at 25 and 68, leaving 25 free on the right as well.
        auto valueLabel = blankLabel(Rect{(105 - vw - uw - 3) / 2, 0, vw, 80}, 30, "ffffff");
        valueLabel->setText(value);
        valueLabel->setTextAlignment(TextAlignment::Center);
        right->addSubview(valueLabel);
        auto unitLabel = blankLabel(Rect{(105 - vw - uw - 3) / 2 + vw + 3, 0, uw, 80}, 12, "ffffff");
        unitLabel->setText(unit);
        unitLabel->setTextAlignment(TextAlignment::Center);
        right->addSubview(unitLabel);
        prizes_->addSubview(right);
        auto issued = blankLabel(Rect{M, y + 80 + 20, C, 12}, 12, "757575");
        issued->setText(lifetext::format(localized("already_issued"), prize.prizeTime()));
        prizes_->addSubview(issued);
        end = bottom(*issued) + 30;
        y = bottom(*issued) + 30;
    }
    prizes_->setFrame(Rect{0, top, W, end});
    // An empty list hides the section, but its 41 points still count in the content size set
    // below.
    prizes_->setHidden(prizeArray_.empty());
    scrollView_->addSubview(prizes_);
    scrollView_->setContentSize(Size{W, bottom(*prizes_) + 10});
}

// Title and address travel as JSON in the exchange string, set before the push. Without a
// navigation controller the new page is simply dropped.
void ShenghuoRecordDetailNewViewController::ditanTouch() {
    auto web = std::make_shared<MyWebViewController>();
    const std::string url = "https://" + Settings::shared().string("life.web_host") + "/redpacket/lowCarbon/index.html";
    web->setExchangeJsonString(toJsonWithTitleAndUrl(localized("mine_medal"), url));
    web->setHidesBottomBarWhenPushed(true);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(web, true);
}
