/*
 * Hosts the car and driving-licence screens as two side-by-side pages under a row of tabs.
 * viewDidLoad builds one tab and one page per title and lets addPage put a child controller into
 * each. Tapping a tab scrolls the pages, scrolling moves the blue line, and arriving at the
 * licence page by either way requests the licence. Tabs and pages share positions: index i has tag
 * i + 1 and lies i widths from the left.
 */
#include "features/vehicles/violations/WeizhangNewViewController.h"

#include <cmath>

#include "app/widgets/TouchPropagatedScrollView.h"
#include "features/vehicles/violations/CarManagerViewController.h"
#include "features/vehicles/violations/DriverLicenseViewController.h"
#include "features/vehicles/violations/OfflineWeizhangViewController.h"
#include "features/vehicles/violations/WeizhangFinishNotice.h"
#include "features/vehicles/violations/WeizhangSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Event.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"

using namespace platform;
using W = WeizhangSupport;

namespace {
const RegisterViewController<WeizhangNewViewController> registeredWeizhangNewViewController(
    WeizhangNewViewController::kClassName);
// Used for the tab bar and again as the top of the pages, so both move together.
constexpr double kTabHeight = 40;
}  // namespace

void WeizhangNewViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    userContext_ = UserContext::getInstance();
    // A missing or empty title from the previous screen falls back to the standard one.
    setTitleString(titleFromLast_ && !titleFromLast_->empty() ? *titleFromLast_ : platform::localized("illegal_title"));
    setLeftButtonHiden(false);
    setRightButtonHiden(true);
    // Finish notices the server never confirmed go out again now.
    WeizhangFinishNotice::resendPending();

    // The number of titles sets the tab width, the scrollable width and the number of pages. A
    // title added here also needs a branch in addPage, or its page stays blank.
    navTitleArray_ = {platform::localized("mine_vehicle"), platform::localized("mine_driving_listence")};
    const double w = width();
    menuButtonWidth_ = width() / int(navTitleArray_.size());
    const double mbw = menuButtonWidth_;
    auto self = weakSelf<WeizhangNewViewController>();

    topNaviV_ = std::make_shared<View>(Rect{0, 0, w, kTabHeight});
    topNaviV_->setBackgroundColor(Color::white());
    topNaviV_->layer()->setBorderWidth(0.5);
    topNaviV_->layer()->setBorderColor(W::color("d2d2d2"));
    navScrollV_ = std::make_shared<TouchPropagatedScrollView>(Rect{0, 0, w, kTabHeight});
    navScrollV_->setShowsHorizontalScrollIndicator(false);
    navScrollV_->setShowsVerticalScrollIndicator(false);
    navScrollV_->setContentSize({w, kTabHeight});
    for (std::size_t i = 0; i < navTitleArray_.size(); ++i) {
        auto tab = std::make_shared<Button>(Rect{double(i) * mbw, 0, mbw, kTabHeight});
        tab->setTitleForState(navTitleArray_[i]);
        tab->setTitleColorForState(W::color("0091ea"));
        tab->titleLabel()->setFont(Font::systemFontOfSize(16));
        // Tags start at 1, so actionbtn subtracts 1 to get the page index.
        tab->setTag(long(i) + 1);
        tab->addTargetActionForControlEvents(self, &WeizhangNewViewController::actionbtn, ControlEventTouchUpInside);
        navScrollV_->addSubview(tab);
        // No separator precedes the first tab. At y 11 and 18 high, it is centred in the 40-point
        // bar.
        if (i > 0) {
            auto separator = std::make_shared<View>(Rect{double(i) * mbw, 11, 1, 18});
            separator->setBackgroundColor(W::color("d2d2d2"));
            navScrollV_->addSubview(separator);
        }
    }
    // Inset by 20 on both sides, so its centre is the middle of the first tab; scrollViewDidScroll
    // keeps to that rule for the other positions.
    lineView_ = std::make_shared<View>(Rect{20, 38, mbw - 40, 0.5});
    lineView_->setBackgroundColor(W::color("0091ea"));
    navScrollV_->addSubview(lineView_);
    topNaviV_->addSubview(navScrollV_);
    view()->addSubview(topNaviV_);

    const double pageHeight = double(height()) - 64 - kTabHeight;
    scrollV_ = std::make_shared<ScrollView>(Rect{0, kTabHeight, w, pageHeight});
    scrollV_->setPagingEnabled(true);
    scrollV_->setShowsHorizontalScrollIndicator(false);
    scrollV_->setDelegate(std::weak_ptr<ScrollViewDelegate>(sharedAs<WeizhangNewViewController>()));
    scrollV_->setContentSize({double(navTitleArray_.size()) * w, pageHeight});
    view()->addSubview(scrollV_);
    for (std::size_t i = 0; i < navTitleArray_.size(); ++i) {
        auto page = std::make_shared<View>(Rect{double(i) * w, 0, w, pageHeight});
        page->setTag(long(i) + 1);
        scrollV_->addSubview(page);
        addPage(i, page);
    }

    auto tap = std::make_shared<TapGestureRecognizer>();
    // The action holds the controller weakly, because the controller's own view owns the
    // recognizer and a strong capture would form a cycle.
    tap->addAction([self](GestureRecognizer&) {
        if (auto s = self.lock()) s->backgroundTap();
    });
    // Touches still reach the buttons underneath while the recognizer watches for a tap.
    tap->setCancelsTouchesInView(false);
    tap->setDelegate(std::weak_ptr<GestureRecognizerDelegate>(sharedAs<WeizhangNewViewController>()));
    view()->addGestureRecognizer(tap);
}

// The page of each position; a third position would hold the penalty-notice query.
void WeizhangNewViewController::addPage(std::size_t index, const std::shared_ptr<View>& page) {
    std::shared_ptr<PelixBaseViewController> screen;
    if (index == 0) {
        carManager_ = std::make_shared<CarManagerViewController>();
        // The navigation controller is handed over before view() is called below, so it is already
        // set when the child's view is first used.
        carManager_->setNavController(navigationController());
        screen = carManager_;
    } else if (index == 1) {
        licenseManager_ = std::make_shared<DriverLicenseViewController>();
        licenseManager_->setNavController(navigationController());
        licenseManager_->setIsSubView(true);
        screen = licenseManager_;
    } else if (index == 2) {
        offLineWeizhangManager_ = std::make_shared<OfflineWeizhangViewController>();
        offLineWeizhangManager_->setNavController(navigationController());
        screen = offLineWeizhangManager_;
    }
    // An index without a branch leaves its page empty.
    if (!screen) return;
    auto pageView = screen->view();
    pageView->setFrame(page->bounds());
    page->addSubview(pageView);
    addChildViewController(screen);
}

// The car list is requested on each appearance, so a car changed on a pushed screen shows up on
// return.
void WeizhangNewViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    if (carManager_) carManager_->requestBindedCarList();
}

// Tag 1 scrolls to offset 0, tag 2 to one page width. The licence is requested right here for a
// tap; a swipe does so in scrollViewDidEndDecelerating.
void WeizhangNewViewController::actionbtn(Control& sender) {
    backgroundTap();
    scrollV_->setContentOffsetAnimated({scrollV_->bounds().width() * double(sender.tag() - 1), 0}, true);
    if (sender.tag() == 2 && licenseManager_) licenseManager_->requestBindedLicense();
}

// Passes the tap to both pages, including the one out of sight.
void WeizhangNewViewController::backgroundTap() {
    if (carManager_) carManager_->backgroundTap();
    if (licenseManager_) licenseManager_->backgroundTap();
}

// The two scroll handlers compare against this offset to tell paging from vertical movement.
void WeizhangNewViewController::scrollViewWillBeginDragging(ScrollView& s) { dragStartY_ = s.contentOffset().y; }

void WeizhangNewViewController::scrollViewDidScroll(ScrollView& s) {
    // Other scroll views, and movements more than 2 points up or down from the drag's start, must
    // not move the tab line.
    if (&s != scrollV_.get() || std::abs(s.contentOffset().y - dragStartY_) > 2) return;
    const double x = s.contentOffset().x;
    const double mbw = menuButtonWidth_, W0 = width();
    // Pulling the first page beyond its left edge leaves the line where it is.
    if (x < 0 || mbw <= 0) return;
    const long whole = long(x * mbw / W0);
    if (whole % long(mbw) == 0) return;
    auto line = lineView_;
    // Scales the page offset to tab widths. At width 320 with 160-point tabs, offset 160 gives 80
    // + 80 = 160, halfway between the tab centres 80 and 240.
    const Point center{x * mbw / W0 + mbw / 2, line->center().y};
    View::animateWithDurationAnimations(0.1, [line, center] { line->setCenter(center); });
}

void WeizhangNewViewController::scrollViewDidEndDecelerating(ScrollView& s) {
    if (&s != scrollV_.get() || std::abs(s.contentOffset().y - dragStartY_) > 2) return;
    // The division is cut to a whole page index: offset 320 at width 320 gives 1, the licence
    // page, while 319 still gives 0.
    if (long(s.contentOffset().x / double(width())) == 1 && licenseManager_) licenseManager_->requestBindedLicense();
}

// Climbs from the touched view to the root. A table cell on the way refuses the touch for the
// recognizer, so its backgroundTap runs only for taps outside rows.
bool WeizhangNewViewController::gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch& touch) {
    // Rows of the pages' tables stay tappable.
    for (auto v = touch.view(); v; v = v->superview())
        if (dynamic_cast<TableViewCell*>(v.get())) return false;
    return true;
}
