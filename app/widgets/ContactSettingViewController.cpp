/*
 * Fills the page with one wrapped text and puts a custom back button in the navigation bar. All
 * the work happens once the view has loaded; the button's tap handler pops the page from its
 * navigation controller, if it has one.
 */
#include "app/widgets/ContactSettingViewController.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

namespace {
// Constructed during static initialization, which registers the class under kClassName without any
// call from elsewhere.
const RegisterViewController<ContactSettingViewController> registeredContactSettingViewController(
    ContactSettingViewController::kClassName);
}

void ContactSettingViewController::viewDidLoad() {
    setTitle("通讯录权限");
    setEdgesForExtendedLayout(RectEdgeNone);
    view()->setBackgroundColor(Color::white());
    auto text = std::make_shared<Label>(view()->bounds().insetBy(20, 20));
    // Zero means no line limit. Font and text must be in place before sizeToFit() measures them.
    text->setNumberOfLines(0);
    text->setFont(Font::systemFontOfSize(15));
    text->setText("请在“设置 - 隐私 - 通讯录”中找到本应用并打开开关，允许访问您的通讯录。");
    text->setAutoresizingMask(ViewAutoresizingFlexibleWidth);
    text->sizeToFit();
    view()->addSubview(text);
    // The bar's tint is the bar's own colour, so its own back button would not
    // show: the page's way back is the white arrow the other screens show.
    auto back = std::make_shared<Button>(Rect{0, 0, 22, 22});
    back->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
    back->setImageForState(Image::named("back.png"), ControlStateNormal);
    // The opposite left and right insets move the arrow 10 points to the right and leave the
    // content width at 22 - 10 + 10 = 22.
    back->setContentEdgeInsets({0, 10, 0, -10});
    back->setAccessibilityLabel("back");
    // The page holds the button through its navigation item, so the handler holds the page weakly
    // to avoid a cycle.
    std::weak_ptr<ContactSettingViewController> weak = sharedAs<ContactSettingViewController>();
    back->addTargetActionForControlEvents(
        [weak](Control&) {
            if (auto page = weak.lock())
                if (auto nav = page->navigationController()) nav->popViewControllerAnimated(true);
        },
        ControlEventTouchUpInside);
    navigationItem()->setLeftBarButtonItems({std::make_shared<BarButtonItem>(back)});
}
