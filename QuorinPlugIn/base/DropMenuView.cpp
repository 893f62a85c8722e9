#include "QuorinPlugIn/base/DropMenuView.h"

#include "QuorinPlugIn/base/BaseSelectorRegistry.h"
#include "QuorinPlugIn/base/BundleNib.h"
#include "QuorinPlugIn/base/DropMenuCell.h"
#include "QuorinPlugIn/base/UIViewEx.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

std::shared_ptr<DropMenuView> DropMenuView::Instance() {
    static const std::shared_ptr<DropMenuView> menu = loadBundleNib<DropMenuView>("DropMenuView");
    return menu;
}

void DropMenuView::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("viewContainer", viewContainer_);
    c.outlet("tvMenu", tvMenu_);
    c.action<&DropMenuView::TapAction>(this);
}

void DropMenuView::awakeFromNib() {
    setHidden(true);
    auto self = std::static_pointer_cast<DropMenuView>(sharedView());
    if (auto table = tvMenu()) {
        table->setDataSource(std::weak_ptr<platform::TableViewDataSource>(self));
        table->setDelegate(std::weak_ptr<platform::TableViewDelegate>(self));
    }
}

void DropMenuView::ShowTexts(const std::shared_ptr<platform::View>& anchor, std::vector<std::string> texts) {
    auto container = viewContainer();
    auto table = tvMenu();
    if (!anchor || !container || !table) return;
    setHidden(false);
    if (auto screen = UIViewEx::ViewController(*anchor)) screen->view()->addSubview(sharedView());
    maText_ = std::move(texts);
    viewToShow_ = anchor;
    table->reloadData();
    auto holder = anchor->superview();
    const double y = holder ? holder->convertPointToView(anchor->center(), this).y : anchor->center().y;
    upward_ = y >= bounds().height() / 2;
    auto frame = container->frame();
    frame.size.height = table->frame().height();
    container->setFrame(frame);
    const double reach = (frame.height() + anchor->frame().height()) / 2;
    container->setCenter({container->center().x, upward_ ? y - reach : y + reach});
    const double listHeight = table->frame().height();
    table->setCenter({table->center().x, upward_ ? 1.5 * listHeight : -0.5 * listHeight});
    std::weak_ptr<platform::TableView> weakTable = table;
    const double target = frame.height() / 2;
    animateWithDurationAnimations(kSlide, [weakTable, target] {
        if (auto list = weakTable.lock()) list->setCenter({list->center().x, target});
    });
}

void DropMenuView::Hide(std::function<void()> completion) {
    auto container = viewContainer();
    auto table = tvMenu();
    std::weak_ptr<DropMenuView> weak = std::static_pointer_cast<DropMenuView>(sharedView());
    const double containerHeight = container ? container->frame().height() : 0;
    const double listHeight = table ? table->frame().height() : 0;
    const double target = upward_ ? containerHeight + listHeight / 2 : -0.5 * containerHeight;
    std::weak_ptr<platform::TableView> weakTable = table;
    animateWithDurationAnimationsCompletion(
        kSlide,
        [weakTable, target] {
            if (auto list = weakTable.lock()) list->setCenter({list->center().x, target});
        },
        [weak, completion](bool) {
            if (auto menu = weak.lock()) {
                menu->removeFromSuperview();
                menu->setHidden(true);
            }
            if (completion) completion();
        });
}

void DropMenuView::TapAction(platform::GestureRecognizer& tap) {
    // A tap on the list is the list's: only one outside it closes the menu.
    if (auto container = viewContainer(); container && container->bounds().contains(tap.locationInView(container.get())))
        return;
    Hide(nullptr);
}

platform::TableViewCellPtr DropMenuView::tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                                       const platform::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<DropMenuCell>(table.dequeueReusableCellWithIdentifier("DropMenuCell"));
    if (!cell) cell = loadBundleNib<DropMenuCell>("DropMenuCell");
    if (auto label = cell->lblTitle()) label->setText(maText_.at(std::size_t(path.row)));
    return cell;
}

void DropMenuView::tableViewDidSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath& path) {
    std::weak_ptr<DropMenuView> weak = std::static_pointer_cast<DropMenuView>(sharedView());
    const auto row = std::uint64_t(path.row);
    Hide([weak, row] {
        auto menu = weak.lock();
        if (!menu) return;
        if (auto delegate = menu->delegate_.lock()) delegate->DropMenuViewDidTapViewToShowAtIndex(*menu, menu->viewToShow_, row);
    });
}

namespace {
const platform::RegisterView<DropMenuView> registeredDropMenuView("DropMenuView");
}
