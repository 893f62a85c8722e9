/*
 * Shows an order's details as a two-column grid with two payment buttons beneath. The values come
 * from the exchange JSON or from fields already filled, and are copied into labels once, so a
 * later change to a field does not reach the screen. A tap on either button picks the matching
 * payment URL and opens it in a web screen, handing over title and address as JSON.
 */
#include "features/vehicles/coach/OrderVerifyViewController.h"

#include "shell/MyWebViewController.h"
#include "features/vehicles/coach/CoachTicketService.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"

using namespace platform;

namespace {
// Registers the class by the mere construction of this object, which is why it is otherwise
// unreferenced.
const RegisterViewController<OrderVerifyViewController> registeredOrderVerifyViewController(
    OrderVerifyViewController::kClassName);

using platform::localized;
const Color kRuleGrey = Color::rgb(229, 229, 229);

std::shared_ptr<Label> cell(const Rect& frame, const std::string& text) {
    auto label = std::make_shared<Label>(frame);
    // The leading space keeps the text off the cell's border.
    label->setText(" " + text);
    label->setFont(Font::systemFontOfSize(15));
    label->layer()->setBorderWidth(0.25);
    label->layer()->setBorderColor(kRuleGrey);
    return label;
}

// The fee caption is a format of one text ("%@").
std::string withValue(std::string format, const std::string& value) {
    // Only the first "%@" is replaced: "Fee: %@" with "5" gives "Fee: 5". A caption without the
    // mark comes back unchanged, and the value is then not shown.
    const auto at = format.find("%@");
    if (at != std::string::npos) format.replace(at, 2, value);
    return format;
}
}  // namespace

void OrderVerifyViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setLeftButtonHiden(false);
    setTitleString(localized("life_tran_payment_of_order"));
    // Must run before viewInit(), which copies the fields into the labels.
    takeExchange();
    viewInit();
}

void OrderVerifyViewController::takeExchange() {
    auto given = dictionaryWithJsonString(exchangeJsonString());
    // If the JSON cannot be read or is not an object, the fields keep what they had and the screen
    // is still built.
    if (!given || !given->is_object()) return;
    // Pairs each JSON key with the address of the member it fills, so a further text field needs
    // just one more entry here.
    const std::pair<const char*, std::string*> texts[] = {
        {"busLineStr", &busLineStr_},         {"startStationNameStr", &startStationNameStr_},
        {"terminalStationNameStr", &terminalStationNameStr_}, {"departDateAndTimeStr", &departDateAndTimeStr_},
        {"tripCountStr", &tripCountStr_},     {"tripPriceStr", &tripPriceStr_},
        {"servicePriceStr", &servicePriceStr_}, {"allPriceStr", &allPriceStr_},
    };
    for (const auto& [key, field] : texts) {
        auto v = given->find(key);
        // A value already in the field wins over the JSON. A missing key or a value that is not a
        // string is passed over, so a count sent as the number 2 is not taken, while "2" is.
        if (v != given->end() && v->is_string() && field->empty()) *field = v->get<std::string>();
    }
}

// Both columns add the same 18 points to topY and have the same height, which keeps the halves of
// a row level. This one ends at x = 80, where the right one begins.
std::shared_ptr<Label> OrderVerifyViewController::getLeftLabelWithTitleTopY(const std::string& title, double topY) {
    return cell({0, topY + 18, 80, 40}, title);
}

std::shared_ptr<Label> OrderVerifyViewController::getRightLabelWithTitleTopY(const std::string& title, double topY) {
    return cell({80, topY + 18, double(width()) - 80, 40}, title);
}

void OrderVerifyViewController::viewInit() {
    const double w = view()->bounds().width();
    auto scroll = std::make_shared<ScrollView>(Rect{0, 0, double(width()), double(height())});
    // The lower button ends at 480, so the content height of 568 leaves room below it.
    scroll->setContentSize({double(width()), 568});
    view()->addSubview(scroll);
    CoachTicketService::addHeading(*scroll, {0, 0, w, 55}, localized("life_tran_order_detail"), 18, 53);
    const std::pair<const char*, std::string> rows[] = {
        {"life_tran_line_number1", busLineStr_},
        {"life_tran_start_station1", startStationNameStr_},
        {"life_tran_dest_station1", terminalStationNameStr_},
        {"life_tran_start_time1", departDateAndTimeStr_},
        {"life_tran_ticket_count1", tripCountStr_},
        {"life_tran_ticket_price1", tripPriceStr_ + localized("text_yuan")},
        {"life_tran_ticket_poundage1", withValue(localized("life_tran_service_fee_value"), servicePriceStr_)},
        {"life_tran_total_payment_value1", allPriceStr_},
    };
    // The first row's cells start at 58. The eighth has topY 320, so its cells run from 338 to
    // 378, exactly where the rule is drawn; another row would need the rule and the buttons moved
    // down.
    double topY = 40;
    for (const auto& row : rows) {
        scroll->addSubview(getLeftLabelWithTitleTopY(localized(row.first), topY));
        scroll->addSubview(getRightLabelWithTitleTopY(row.second, topY));
        topY += 40;
    }
    auto rule = std::make_shared<View>(Rect{0, 378, w, 1});
    rule->setBackgroundColor(kRuleGrey);
    scroll->addSubview(rule);
    // The buttons belong to this screen's own view, so they get a weak pointer; a strong one would
    // keep the screen alive.
    auto self = weakSelf<OrderVerifyViewController>();
    // Captures by reference, which is fine only because it is called within this function and not
    // stored.
    auto payButton = [&](double y, const char* key, long tag) {
        // Centres the button: on a width of 320 the left edge is (320 - 266) / 2 = 27.
        auto button = std::make_shared<Button>(Rect{(double(width()) - 266) / 2, y, 266, 30});
        button->setBackgroundImageForState(Image::named("loginBtn.png"));
        button->setTitleForState(localized(key));
        button->titleLabel()->setFont(Font::systemFontOfSize(13));
        button->setTag(tag);
        button->addTargetActionForControlEvents(self, &OrderVerifyViewController::buttonTouch, ControlEventTouchUpInside);
        scroll->addSubview(button);
    };
    payButton(400, "life_tran_mobile_pay", kMobilePayTag);
    payButton(450, "life_tran_alipay", kOrderPayTag);
}

void OrderVerifyViewController::leftButtonTouch(Control&) {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void OrderVerifyViewController::buttonTouch(Control& sender) {
    // Turns other senders away first, so the choice below has just two cases left.
    if (sender.tag() != kMobilePayTag && sender.tag() != kOrderPayTag) return;
    // takeExchange() does not fill these two URLs, so they have to be set by other means before a
    // button is tapped.
    const std::string& url = sender.tag() == kMobilePayTag ? mobilePayUrl_ : orderPayUrl_;
    auto web = std::make_shared<MyWebViewController>();
    web->setExchangeJsonString(toJsonWithTitleAndUrl(localized("life_tran_payment_of_order"), url));
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(web, true);
}
