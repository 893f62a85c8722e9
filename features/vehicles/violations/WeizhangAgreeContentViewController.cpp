#include "features/vehicles/violations/WeizhangAgreeContentViewController.h"

#include "app/PXDateUtil.h"
#include "features/vehicles/state/CarBean.h"
#include "features/vehicles/state/DriverLicense.h"
#include "features/vehicles/state/WeiZhang.h"
#include "features/vehicles/state/WeizhangManager.h"
#include "features/vehicles/violations/WeizhangSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextView.h"

using namespace platform;
using W = WeizhangSupport;

namespace {
const RegisterViewController<WeizhangAgreeContentViewController> registeredWeizhangAgreeContentViewController(
    WeizhangAgreeContentViewController::kClassName);

TextAttributes style(double size, const char* hex, TextAlignment alignment) {
    TextAttributes a;
    a.font = Font::systemFontOfSize(size);
    a.foregroundColor = W::color(hex);
    ParagraphStyle p;
    p.alignment = alignment;
    a.paragraphStyle = p;
    return a;
}

TextAttributes titleStyle() { return style(16, "313131", TextAlignment::Center); }
TextAttributes bodyStyle(TextAlignment alignment) { return style(13, "757575", alignment); }

std::string text(const std::optional<std::string>& t) { return t.value_or(""); }

}  // namespace

void WeizhangAgreeContentViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setLeftButtonHiden(false);
    for (int i = 1; i <= 8; ++i) carAry_.push_back(platform::localized("car_type_" + std::to_string(i)));
    carNumBerAry_ = {"02", "01", "06", "07", "08", "13", "14", "15"};
    if (agreeContentType_ == 0) initNoticeTextView();
    else if (agreeContentType_ == 1) initPenaltyTextView();
}

std::string WeizhangAgreeContentViewController::getCarTypeName(const std::string& code) const {
    for (std::size_t i = 0; i < carNumBerAry_.size() && i < carAry_.size(); ++i)
        if (carNumBerAry_[i] == code) return carAry_[i];
    return "";
}

std::vector<std::string> WeizhangAgreeContentViewController::violationValues() const {
    auto v = WeizhangManager::current()->selectedWeizhang;
    if (!v) return std::vector<std::string>(7);
    return {text(v->illegalTime), text(v->illegalAddress), text(v->illegalContent), text(v->illegalAction),
            text(v->lawArticle),  text(v->illegalHandle),  text(v->illegalScore)};
}

void WeizhangAgreeContentViewController::showText(const AttributedString& text) {
    textView_ = std::make_shared<TextView>(Rect{margin(), 0, double(width()) - 44, double(height())});
    textView_->setEditable(false);
    textView_->setAttributedText(text);
    view()->addSubview(textView_);
}

void WeizhangAgreeContentViewController::initNoticeTextView() {
    setTitleString(platform::localized("notification_paper"));
    auto manager = WeizhangManager::current();
    auto car = manager->selectedCar ? manager->selectedCar : std::make_shared<CarBean>();
    AttributedString paper(platform::localized("notification_paper_notice_title"), titleStyle());
    paper.append(AttributedString(
        platform::localized("notification_paper_notice_content1") +
            W::format(platform::localized("notification_paper_notice_content2"), {text(car->carNum)}) +
            W::format(platform::localized("notification_paper_notice_content3"), {getCarTypeName(text(car->carType))}) +
            W::format(platform::localized("notification_paper_notice_content4"), violationValues()),
        bodyStyle(TextAlignment::Left)));
    const std::string issuer = manager->selectedWeizhang ? text(manager->selectedWeizhang->issuerName) : "";
    paper.append(AttributedString(issuer + "\n\n" + PXDateUtil::getNowDateStrByFormateString("yyyy-MM-dd"),
                                  bodyStyle(TextAlignment::Right)));
    showText(paper);
}

void WeizhangAgreeContentViewController::initPenaltyTextView() {
    setTitleString(platform::localized("punish_paper"));
    auto manager = WeizhangManager::current();
    auto car = manager->selectedCar ? manager->selectedCar : std::make_shared<CarBean>();
    auto license = manager->license ? manager->license : std::make_shared<DriverLicense>();
    const std::string when = manager->selectedWeizhang ? text(manager->selectedWeizhang->illegalTime) : "";
    const std::pair<const char*, std::string> lines[] = {
        {"simple_traffic_punish_paper_content1", when},
        {"simple_traffic_punish_paper_content2", text(car->carNum)},
        {"simple_traffic_punish_paper_content3", getCarTypeName(text(car->carType))},
        {"simple_traffic_punish_paper_content4", text(license->recordNum)},
        {"simple_traffic_punish_paper_content5", text(license->licenseId)},
        {"simple_traffic_punish_paper_content6", text(license->issuer)},
        {"simple_traffic_punish_paper_content7", text(license->address)},
    };
    AttributedString paper(platform::localized("simple_traffic_punish_paper"), titleStyle());
    for (const auto& line : lines) paper.append(createAttributedStrWithLeftRight(platform::localized(line.first), line.second));
    paper.append(AttributedString(W::format(platform::localized("notification_paper_notice_content4"), violationValues()),
                                  bodyStyle(TextAlignment::Left)));
    paper.append(AttributedString("\n\n" + PXDateUtil::getNowDateStrByFormateString("yyyy-MM-dd"),
                                  bodyStyle(TextAlignment::Right)));
    showText(paper);
}

AttributedString WeizhangAgreeContentViewController::createAttributedStrWithLeftRight(const std::string& left,
                                                                                    const std::string& right) const {
    TextAttributes a = bodyStyle(TextAlignment::Left);
    ParagraphStyle p;
    p.alignment = TextAlignment::Left;
    p.headIndent = 100;
    p.rightTabStops = {double(width()) - 54};
    a.paragraphStyle = p;
    return AttributedString(left + "\t" + right + "\n\n", a);
}
