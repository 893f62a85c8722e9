/*
 * Supplies the view pager with tabs, sizes and colours, acting as its data source and delegate.
 * Setting the titles empties the label and screen slots and reloads; labels are then built on
 * request and kept, and a tab change recolours just the old and the new one. The selected index
 * links these steps. Apart from that, buildVideoNavigationBar dresses the navigation controller's
 * bar and this screen's own navigation item.
 */
#include "TelvixLibrary/screens/BaseViewPagerController.h"

#include "TelvixLibrary/TelvixConstants.h"
#include "TelvixLibrary/TelvixGlobals.h"
#include "platform/foundation/Log.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"

using namespace platform;

// Set the titles after this has run: it clears the slots but not the titles, and a tab without a
// slot gets no view. The data source and delegate are passed as weak pointers because they are
// this very object, which would otherwise keep itself alive.
void BaseViewPagerController::viewDidLoad() {
    ViewPagerController::viewDidLoad();
    menusArray_.clear();
    contentsArray_.clear();
    auto self = sharedAs<BaseViewPagerController>();
    setDataSource(std::weak_ptr<ViewPagerDataSource>(self));
    setDelegate(std::weak_ptr<ViewPagerDelegate>(self));
}

unsigned BaseViewPagerController::supportedInterfaceOrientations() const { return InterfaceOrientationMaskPortrait; }

// Keeps the three lists on one index: three titles give three null labels and three null screens.
// Labels made for earlier titles are dropped. The reload comes last, so the pager's questions are
// answered from the new lists.
void BaseViewPagerController::setMenuTitlesArray(std::vector<std::string> titles) {
    menuTitlesArray_ = std::move(titles);
    menusArray_.assign(menuTitlesArray_.size(), nullptr);
    contentsArray_.assign(menuTitlesArray_.size(), nullptr);
    reloadData();
}

Font BaseViewPagerController::fontForTopBar() { return Font::systemFontOfSize(18); }

void BaseViewPagerController::goNetTrafficStrategyController() {
    // The screen is looked up by name, so this code needs no header of its component; where
    // nothing is registered under that name, the tap ends in a log line.
    auto screen = ClassRegistry::shared().makeViewController(kWatchToEarnClassName);
    if (!screen) {
        Log::system().warn("{} is not part of this build", kWatchToEarnClassName);
        return;
    }
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(screen, true);
}

Color BaseViewPagerController::selectedColorAt(std::size_t index) const {
    // Tabs past the end of the colour list get the shared selected colour. With a list of one
    // colour, tab 0 reads it from the list and tab 1 takes the fallback.
    return index < menusColorArray_.size() ? menusColorArray_[index] : TelvixConstants::titleColorForSelectedText();
}

std::size_t BaseViewPagerController::numberOfTabsForViewPager(ViewPagerController&) { return menuTitlesArray_.size(); }

std::shared_ptr<View> BaseViewPagerController::viewPagerViewForTabAtIndex(ViewPagerController&, std::size_t index) {
    // This check also covers the title read below, because the label list is never longer than the
    // title list.
    if (index >= menusArray_.size()) return nullptr;
    // A reference to the slot, so the label made below is stored and the next request for this tab
    // returns the same object.
    auto& label = menusArray_[index];
    if (!label) {
        label = std::make_shared<Label>();
        label->setTextAlignment(TextAlignment::Center);
        label->setText(menuTitlesArray_[index]);
        label->setFont(fontForTopBar());
        label->sizeToFit();
        label->setBackgroundColor(Color::clear());
    }
    // Set on every request and not just at creation, since the selection or the colour list may
    // have changed after the label was built.
    label->setTextColor(index == selectedIndex_ ? selectedColorAt(index) : TelvixConstants::titleColorForDefaultText());
    return label;
}

void BaseViewPagerController::viewPagerDidChangeTabToIndex(ViewPagerController&, std::size_t index) {
    if (index == selectedIndex_) return;
    // The old index can lie past the end once a shorter title list has been set, and a slot stays
    // null until its label is requested, so both are checked.
    if (selectedIndex_ < menusArray_.size() && menusArray_[selectedIndex_])
        menusArray_[selectedIndex_]->setTextColor(TelvixConstants::titleColorForDefaultText());
    if (index < menusArray_.size() && menusArray_[index]) menusArray_[index]->setTextColor(selectedColorAt(index));
    selectedIndex_ = index;
}

double BaseViewPagerController::viewPagerValueForOptionWithDefault(ViewPagerController&, ViewPagerOption option,
                                                                   double value) {
    switch (option) {
    case ViewPagerOption::TabHeight: return 36;
    // The tabs share the screen width evenly: a screen 320 wide with four titles gives 80 each.
    case ViewPagerOption::TabWidth:
        // Without titles there is no tab to size.
        return menuTitlesArray_.empty() ? value
                                        : Screen::mainScreen().bounds().width() / double(menuTitlesArray_.size());
    case ViewPagerOption::TabLocation: return 1;
    case ViewPagerOption::StartFromTab: return 0;
    case ViewPagerOption::CenterCurrentTab: return 0;
    default: return value;
    }
}

Color BaseViewPagerController::viewPagerColorForComponentWithDefault(ViewPagerController&,
                                                                     ViewPagerComponent component, Color color) {
    switch (component) {
    case ViewPagerComponent::Indicator: return TelvixConstants::titleColorForSelectedText();
    case ViewPagerComponent::TabsView: return Color::rgb(1, 26, 65);
    case ViewPagerComponent::Content: return Color::white();
    }
    return color;
}

void BaseViewPagerController::buildVideoNavigationBar() {
    auto nav = navigationController();
    // The buttons hang on this screen's navigation item, so a strong reference in their blocks
    // would form a cycle and keep the screen alive.
    std::weak_ptr<BaseViewPagerController> weak = sharedAs<BaseViewPagerController>();
    if (nav) {
        // This changes the navigation controller and not just this screen, so it holds for the
        // other screens on the stack until something enables the gesture again.
        nav->interactivePopGestureRecognizer()->setEnabled(false);
        auto bar = nav->navigationBar();
        bar->setTintColor(Color::white());
        TextAttributes title;
        title.foregroundColor = Color::white();
        title.font = Font::systemFontOfSize(20);
        bar->setTitleTextAttributes(title);
    }
    auto& globals = TelvixGlobals::sharedInstance();
    // When this is false neither bar button item is touched, and what the screen already has there
    // stays.
    if (globals.test()) {
        // An absent value compares unequal, so it takes the same branch as any text other than
        // "1".
        if (globals.duvaFlow() == std::optional<std::string>("1")) {
            auto gift = std::make_shared<Button>(Rect{0, 0, 22, 22});
            gift->setImageForState(Image::named("gift.png"));
            gift->titleLabel()->setFont(Font::systemFontOfSize(13));
            gift->setTitleColorForState(Color::white());
            gift->setAccessibilityLabel("gift");
            gift->addTargetActionForControlEvents(
                [weak](Control&) {
                    if (auto self = weak.lock()) self->goNetTrafficStrategyController();
                },
                ControlEventTouchDown);
            navigationItem()->setRightBarButtonItem(std::make_shared<BarButtonItem>(gift));
        } else {
            // Takes away a gift button that an earlier call may have set.
            navigationItem()->setRightBarButtonItem(nullptr);
        }
        auto back = std::make_shared<Button>(Rect{0, 0, 22, 22});
        back->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
        back->setImageForState(Image::named("back.png"));
        back->titleLabel()->setFont(Font::systemFontOfSize(17));
        // The opposite insets move the arrow 10 to the right without narrowing its area: 22 - 10 +
        // 10 is still 22.
        back->setContentEdgeInsets({0, 10, 0, -10});
        back->setAccessibilityLabel("back");
        back->addTargetActionForControlEvents(
            [weak](Control&) {
                if (auto self = weak.lock()) self->backButtonTapped();
            },
            ControlEventTouchUpInside);
        navigationItem()->setLeftBarButtonItems({std::make_shared<BarButtonItem>(back)});
    }
    // Replaces the whole list, so a deriving screen that wants its own tab colours must set them
    // after this call.
    menusColorArray_ = {TelvixConstants::titleColorForSelectedText()};
    setEdgesForExtendedLayout(RectEdgeAll);
    reloadColors();
    // The buttons and colours above are applied even without a navigation controller; the logo
    // needs its bar.
    if (!nav) return;
    auto bar = nav->navigationBar();
    // One logo for the whole module: a screen loaded later finds the first one.
    if (bar->viewWithTag(kBarLogoTag)) return;
    auto image = Image::named("newLogo.png");
    // A missing image counts as zero-sized, which leaves an empty frame at the bar's centre
    // instead of reading through null.
    Size size = image ? image->size() : Size{};
    auto logo = std::make_shared<ImageView>(image);
    Rect b = bar->bounds();
    // Half the image's size, centred. On a 320 by 44 bar, a 100 by 40 image gets a 50 by 20 frame
    // at x = 160 - 25 = 135 and y = 22 - 10 = 12.
    logo->setFrame({b.width() / 2 - size.width / 4, b.height() / 2 - size.height / 4, size.width / 2, size.height / 2});
    logo->setTag(kBarLogoTag);
    logo->setAccessibilityLabel("logo");
    logo->setHidden(true);
    bar->addSubview(logo);
}

// Does nothing outside a navigation controller or before buildVideoNavigationBar has added the
// logo, so it has to come after that call.
void BaseViewPagerController::showBarLogo() {
    if (auto nav = navigationController())
        if (auto logo = nav->navigationBar()->viewWithTag(kBarLogoTag)) logo->setHidden(false);
}

namespace {
// Constructed during static initialisation, which enters the class in the registry under its name.
const RegisterViewController<BaseViewPagerController> registeredBaseViewPagerController(
    BaseViewPagerController::kClassName);
}
