/*
 * Feeds a tab pager from a list of days, acting as the pager's own data source and delegate.
 * Setting the days reverses them, picks the starting tab and reloads; the pager then calls back
 * for tab views, pages, sizes and colours. Tabs and pages are built on first request, cached by
 * position and refilled on later requests, so a position can show another day after a reload. The
 * selected index ties these together: it gives the start tab and the highlight, and follows the
 * pager's tab changes.
 */
#include "TelvixLibrary/live/TVDetailDateViewController.h"

#include <algorithm>

#include "TelvixLibrary/live/TelvixDateView.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"

using namespace platform;

void TVDetailDateViewController::viewDidLoad() {
    ViewPagerController::viewDidLoad();
    // Days have to be set after this has run: it empties the caches, and the tab and page
    // callbacks index them by day position on the understanding that setTvDateListArray has made
    // them long enough.
    menusArray_.clear();
    contentsArray_.clear();
    auto self = sharedAs<TVDetailDateViewController>();
    // The pager refers back to this same object, so it is given weak pointers; strong ones would
    // make the object keep itself alive.
    setDelegate(std::weak_ptr<ViewPagerDelegate>(self));
    setDataSource(std::weak_ptr<ViewPagerDataSource>(self));
}

void TVDetailDateViewController::setTvDateListArray(const std::vector<TVStationDetail>& days) {
    // Grown before the reload so that each day has a slot. Existing tabs and pages stay where they
    // are and are reused.
    if (days.size() > menusArray_.size()) menusArray_.resize(days.size());
    if (days.size() > contentsArray_.size()) contentsArray_.resize(days.size());
    // Days A, B, C arrive oldest first and are stored as C, B, A, which makes tab 0 the newest
    // day.
    tvDateListArray_.assign(days.rbegin(), days.rend());
    std::size_t n = tvDateListArray_.size();
    // The two oldest days, now the last two tabs, are where a programme can be on air.
    if (n > 0 && tvDateListArray_[n - 1].onlineProgram()) selectedIndex_ = n - 1;
    else if (n > 1 && tvDateListArray_[n - 2].onlineProgram()) selectedIndex_ = n - 2;
    else selectedIndex_ = 0;
    // Comes after the index is chosen, because the start tab and the highlight are read from it
    // during the callbacks.
    reloadData();
    reloadColors();
}

// Goes through the tabs from the newest day and stops at the first that holds the programme. If
// none does, the current tab stays.
void TVDetailDateViewController::selectProgramForList(const TVProgramPtr& program, const TVProgramList&) {
    if (!program) return;
    for (std::size_t i = 0; i < tvDateListArray_.size(); ++i) {
        const auto& programs = tvDateListArray_[i].programs;
        bool holds = std::any_of(programs.begin(), programs.end(), [&](const TVProgram& p) {
            return TVDetailProgramListViewController::sameProgram(p, *program);
        });
        if (!holds) continue;
        // The tab is switched first, since a page exists only once the pager has asked for it. If
        // the slot is still empty, only the tab changes.
        selectTabAtIndex(i);
        if (i < contentsArray_.size() && contentsArray_[i]) contentsArray_[i]->selectProgram(program);
        return;
    }
}

std::shared_ptr<View> TVDetailDateViewController::viewPagerViewForTabAtIndex(ViewPagerController&, std::size_t index) {
    if (index >= tvDateListArray_.size()) return nullptr;
    auto& tab = menusArray_[index];
    if (!tab) {
        tab = TelvixDateView::loadFromNib();
        Rect f = tab->frame();
        // The check above rules out an empty list, so there is no division by zero; four days give
        // 80 each.
        float width = 320.0f / float(tvDateListArray_.size());
        tab->setFrame({f.x(), f.y(), double(width), f.height()});
    }
    const auto& day = tvDateListArray_[index];
    // Texts and highlight are set on each request, because a cached tab may still carry those of
    // an earlier list.
    if (auto l = tab->weekdayLabel()) l->setText(day.displayedWeekDay());
    if (auto l = tab->dateLabel()) l->setText(day.displayedDate());
    tab->setSelected(index == selectedIndex_);
    return tab;
}

std::shared_ptr<ViewController> TVDetailDateViewController::viewPagerContentViewControllerForTabAtIndex(
    ViewPagerController&, std::size_t index) {
    if (index >= tvDateListArray_.size()) return nullptr;
    auto& page = contentsArray_[index];
    if (!page) page = std::make_shared<TVDetailProgramListViewController>();
    // A cached page is refilled too, or it would go on showing the programmes of the day that held
    // this position before.
    page->setPrograms(tvDateListArray_[index].programs);
    return page;
}

void TVDetailDateViewController::viewPagerDidChangeTabToIndex(ViewPagerController&, std::size_t index) {
    if (index == selectedIndex_) return;
    // The old tab loses its highlight while selectedIndex_ still points to it. Slots may be empty
    // for tabs not yet built, hence the null checks.
    if (selectedIndex_ < menusArray_.size() && menusArray_[selectedIndex_]) menusArray_[selectedIndex_]->setSelected(false);
    if (index < menusArray_.size() && menusArray_[index]) menusArray_[index]->setSelected(true);
    selectedIndex_ = index;
}

double TVDetailDateViewController::viewPagerValueForOptionWithDefault(ViewPagerController&, ViewPagerOption option,
                                                                      double value) {
    switch (option) {
    case ViewPagerOption::TabHeight: return 50;
    // A quarter of the view's width, so a view 320 wide gets tabs of 80.
    case ViewPagerOption::TabWidth: return view()->bounds().width() / 4;
    case ViewPagerOption::TabLocation: return 1;
    case ViewPagerOption::StartFromTab: return double(selectedIndex_);
    case ViewPagerOption::CenterCurrentTab: return 0;
    case ViewPagerOption::IndicatorTriangleHeight: return 7;
    // Options not handled here keep the default the pager passed in.
    default: return value;
    }
}

Color TVDetailDateViewController::viewPagerColorForComponentWithDefault(ViewPagerController&,
                                                                       ViewPagerComponent component, Color color) {
    switch (component) {
    case ViewPagerComponent::Indicator: return Color::black().withAlpha(0.5);
    case ViewPagerComponent::TabsView: return Color::clear();
    case ViewPagerComponent::Content: return Color::clear();
    }
    return color;
}

namespace {
// Constructed during static initialisation, so the class is registered under its name without an
// explicit call.
const RegisterViewController<TVDetailDateViewController> registeredTVDetailDateViewController(
    TVDetailDateViewController::kClassName);
}
