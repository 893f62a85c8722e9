/*
 * Fills a paged scroll view with one image view for each page that PhotoBrowser::addPages makes
 * from the address list. The list is read once, while viewDidLoad runs layOut, so a later
 * setArrayOK does not change the pages.
 */
#include "space/ShowBigViewController.h"

#include "app/widgets/EMAsyncImageView.h"
#include "shell/photos/PhotoBrowser.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

namespace {
const RegisterViewController<ShowBigViewController> registeredShowBigViewController(ShowBigViewController::kClassName);
}

void ShowBigViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString("预览");
    setLeftButtonHiden(false);
    layOut();
}

void ShowBigViewController::layOut() {
    view()->setBackgroundColor(Color{0, 0, 0, 1});
    scrollerview = std::make_shared<ScrollView>(Rect{0, 0, double(width()), double(height() - 64)});
    scrollerview->setPagingEnabled(true);
    scrollerview->setBackgroundColor(Color{1, 1, 1, 1});
    scrollerview->setDelegate(std::weak_ptr<ScrollViewDelegate>(sharedAs<ShowBigViewController>()));
    view()->addSubview(scrollerview);
    auto pages = PhotoBrowser::addPages(*scrollerview, arrayOK_);
    // Relies on addPages returning no more pages than there are addresses, in the same order.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        pages[i]->setImageSize(3);
        pages[i]->setImageIdKey("fileid");
        pages[i]->setAccessibilityLabel("大图" + std::to_string(i + 1));
        // Comes last, so that a load started by the address would find the size and id key already
        // set.
        pages[i]->setImageUrl(arrayOK_[i]);
    }
}

void ShowBigViewController::leftButtonTouch(Control&) {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
