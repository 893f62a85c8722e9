/*
 * Turns a station record into stacked views and works out the star level and fee shown in them.
 * The block helpers share one cursor, y, passed by reference: a helper places its views from y and
 * moves y past them, so the order of calls is the order on screen. Their dividing lines span the
 * content view's width, so that frame must be set beforehand. The star level is read from the user
 * context at the call, so labels already built keep their old fee. Dialling is independent of the
 * layout.
 */
#include "features/vehicles/inspection/InspectionSupport.h"

#include <algorithm>

#include "app/UserContext.h"
#include "app/widgets/EMAsyncImageView.h"
#include "features/vehicles/state/VehicleReply.h"
#include "features/vehicles/violations/WeizhangSupport.h"
#include "messages/life/GetInspectStationInfo.pb.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/web/WebView.h"

using namespace platform;
using W = WeizhangSupport;

namespace {
// Marks the dialling web view among a screen's subviews, so that a later call finds it again.
constexpr const char* kDialerTag = "inspection.dialer";

// Measures the label's text within the given width and caps the height: text needing 260 with a
// limit of 200 gets 200. Text and line count must be set first, since they decide the measurement.
double fittedHeight(Label& label, double width, double most) {
    return std::min(most, label.sizeThatFits({width, most}).height);
}
}  // namespace

// Keeps the order of the setting, which matters because callers address a city by its index. A
// setting that is no array gives an empty list; an entry that is no object is skipped, and a
// missing name or code becomes an empty string.
std::vector<std::pair<std::string, std::string>> InspectionSupport::cities() {
    std::vector<std::pair<std::string, std::string>> out;
    const Value list = Settings::shared().value("vehicles.inspection_cities");
    if (!list.is_array()) return out;
    for (const auto& city : list)
        if (city.is_object()) out.emplace_back(city.value("name", ""), city.value("code", ""));
    return out;
}

long InspectionSupport::starLevel() { return VehicleReply::leadingInteger(UserContext::getInstance()->userStar()); }

std::string InspectionSupport::feeOfLevel(const GetInspectStationInfoRsp::Station& record) {
    // Compares the whole text, unlike the numeric test below: "3" takes the three-star fee, while
    // "3x" has level 3 but falls through to the service fee, and "4x" still counts as 4.
    if (UserContext::getInstance()->userStar() == "3") return record.threeStarFee();
    return starLevel() >= 4 ? record.fourStarFee() : record.serviceFee();
}

void InspectionSupport::addLine(View& content, double& y, double width) {
    auto line = std::make_shared<View>(Rect{0, y, width, 0.5});
    line->setBackgroundColor(W::color("d5d5d5"));
    content.addSubview(line);
    y += 0.5;
}

// Starting from y = 0, the banner fills 20 to 120, the first line lies at 130, the name starts at
// 130.5 and the address at 181. The result is null when the contact is blank, so a caller must
// check it before use. The button gets a tag but no action here.
std::shared_ptr<Button> InspectionSupport::addStationBlocks(View& content, double& y,
                                                            const GetInspectStationInfoRsp::Station& record,
                                                            const std::string& name, double m, double cw) {
    const double w = content.frame().width();
    auto banner = std::make_shared<EMAsyncImageView>(Rect{m, y + 20, cw, 100});
    banner->setContentMode(ContentMode::ScaleAspectFill);
    banner->setClipsToBounds(true);
    banner->setImageUrl(VehicleReply::given(record.hasPicb(), record.picb()));
    content.addSubview(banner);
    y = banner->frame().maxY() + 10;
    addLine(content, y, w);

    content.addSubview(W::label({m, y, cw, 40}, name, 16, "313131"));
    y += 40;
    addLine(content, y, w);

    auto address = W::label({m, y + 10, cw, 0}, record.address(), 12, "0091ea");
    address->setNumberOfLines(0);
    // The label starts with height 0 and gets its real frame once wrapping is enabled; the next
    // block then starts below the actual text.
    address->setFrame({m, y + 10, cw, fittedHeight(*address, cw, 200)});
    content.addSubview(address);
    y = address->frame().maxY() + 10;
    addLine(content, y, w);

    std::shared_ptr<Button> call;
    const auto contact = VehicleReply::given(record.hasContact(), record.contact());
    // An unset contact counts as blank, which makes the dereference below valid.
    if (!VehicleReply::isBlank(contact)) {
        content.addSubview(W::label({m, y + 5, cw, 30}, platform::localized("consult_phone_num"), 16, "313131"));
        call = std::make_shared<Button>(Rect{m, y + 35, 0, 30});
        call->setTitleForState(*contact);
        call->titleLabel()->setFont(Font::systemFontOfSize(12));
        call->setTitleColorForState(W::color("0091ea"));
        call->setTag(1);
        // Sizing to the number yields the width; the frame set next keeps that width and restores
        // the height of 30.
        call->sizeToFit();
        call->setFrame({m, y + 35, call->frame().width(), 30});
        content.addSubview(call);
        const double x = call->frame().maxX() + 5;
        // The notice takes what is left of the row: with m = 10, cw = 300 and a button 80 wide, x
        // is 95 and the width 215. A long number would make this negative, hence the floor of 0.
        content.addSubview(W::label({x, y + 35, std::max(0.0, m + cw - x), 30}, platform::localized("notice_of_consult_call"),
                                    12, "757575"));
        y += 70;
        addLine(content, y, w);
    }
    return call;
}

void InspectionSupport::addFeeBlock(View& content, double& y, const GetInspectStationInfoRsp::Station& record, double m,
                                    double cw) {
    const double w = content.frame().width();
    content.addSubview(W::label({m, y + 10, 40, 30}, platform::localized("fee"), 16, "313131"));
    auto badge = std::make_shared<ImageView>(Rect{m + 40, y + 10, 67, 30});
    badge->setImage(Image::named("星享特权"));
    badge->setAccessibilityLabel("星享特权");
    content.addSubview(badge);
    // With m = 10 and cw = 300 the badge spans 50 to 117, so the text starts at 122 and is 188
    // wide.
    const double starX = badge->frame().maxX() + 5;
    content.addSubview(W::label({starX, y + 10, std::max(0.0, m + cw - starX), 30},
                                W::format(platform::localized("star_4_5_3"), {record.fourStarFee(), record.threeStarFee()}),
                                12, "ff9000"));
    y += 40;
    auto fee = W::label({m, y, 0, 30}, W::format(platform::localized("service_fee"), {feeOfLevel(record)}), 12, "757575");
    // The fee is shrunk to its text because the original price is placed 10 to the right of its
    // edge.
    fee->setFrame({m, y, fee->sizeThatFits({cw, 30}).width, 30});
    content.addSubview(fee);
    auto full = W::label({fee->frame().maxX() + 10, y, 0, 30},
                         W::format(platform::localized("original_fee"), {record.serviceFee()}), 12,
                         "757575");
    full->setTextAlignment(TextAlignment::Center);
    full->setFrame({fee->frame().maxX() + 10, y, full->sizeThatFits({cw, 30}).width, 30});
    content.addSubview(full);
    // Half of the 30-high row puts the stroke through the middle of the original price. It is
    // added after the label so that it lies on top, and it needs the label's final width.
    auto strike = std::make_shared<View>(Rect{full->frame().x(), y + 15, full->frame().width(), 0.5});
    strike->setBackgroundColor(W::color("d5d5d5"));
    content.addSubview(strike);
    y += 40;
    addLine(content, y, w);
}

void InspectionSupport::addIntroductionBlock(View& content, double& y, const GetInspectStationInfoRsp::Station& record,
                                             double m, double cw) {
    content.addSubview(W::label({m, y, cw, 40}, platform::localized("servicec_contetn_process"), 16, "313131"));
    y += 40;
    auto text = W::label({m, y, cw, 0}, record.serviceContent(), 12, "757575");
    text->setNumberOfLines(0);
    // The 20 is added after the cap, so the text block can be 320 high. No closing line is drawn,
    // and y ends at the bottom of the text.
    text->setFrame({m, y, cw, fittedHeight(*text, cw, 300) + 20});
    content.addSubview(text);
    y = text->frame().maxY();
}

// True means that the request was handed to the web view, not that a call was made.
bool InspectionSupport::dial(ViewController& screen, const std::string& number) {
    if (number.empty() || number.find_first_not_of("0123456789+-#") != std::string::npos) return false;
    auto view = screen.view();
    std::shared_ptr<WebView> dialer;
    for (const auto& sub : view->subviews())
        if (sub->accessibilityIdentifier() == kDialerTag) dialer = std::dynamic_pointer_cast<WebView>(sub);
    // Created after the loop, so the subview list does not change while it is being walked. Later
    // calls reuse the view instead of stacking up new ones.
    if (!dialer) {
        dialer = std::make_shared<WebView>(Rect{0, 0, 0, 0});
        dialer->setAccessibilityIdentifier(kDialerTag);
        view->addSubview(dialer);
    }
    dialer->loadRequest(URLRequest::requestWithURL("tel:" + number));
    return true;
}
