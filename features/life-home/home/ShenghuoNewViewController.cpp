/*
 * Builds the life home screen and keeps it in step with three server replies. Loading the view
 * opens the module cache, draws the band and the grid and sends the discount request; each
 * appearance asks for the module list and the tips. Module records go into the cache first and the
 * grid is then made anew from it, so the tiles never come straight from a reply. Tips and the
 * notice are held in members alone. The views must exist before a reply is handled, because the
 * handlers place their results against the grid and the band. Taps leave through the hooks of
 * routing().
 */
#include "features/life-home/home/ShenghuoNewViewController.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "shell/PXTracer.h"
#include "shell/RedBadgeManager.h"
#include "shell/TabHomeSupport.h"
#include "app/transport/PostUtil.h"
#include "app/widgets/EMAsyncImageView.h"
#include "app/widgets/UIViewBadge.h"
#include "features/life-home/bills/LifeText.h"
#include "messages/billkinds/BillKinds.h"
#include "messages/life/GetChargeDiscountInfo3131.pb.h"
#include "messages/life/QueryLifeModuleList3181.pb.h"
#include "messages/life/QueryLifeModuleTipsList3191.pb.h"
#include "messages/reply/PortReply.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/kit/CarouselView.h"

using namespace platform;

namespace {

// Enters the class in the registry during static initialisation, so the screen can be made by its
// name without its type.
const platform::RegisterViewController<ShenghuoNewViewController> registeredShenghuoNewViewController(
    ShenghuoNewViewController::kClassName);

using lifetext::localized;

// Shared by the band, the carousel, its pages and the top of the grid, which starts 10 lower at
// 148, so a change here moves them all together.
constexpr double kBandHeight = 138;
constexpr long kTipLabelTag = 101;

using Column = Sqlite::Column;
using messages::TextRule;
using ModuleList = QueryLifeModuleList::Reply;
using TipsList = QueryLifeModuleTipsList::Reply;

// The grid's replies are read by their texts alone.
messages::PortReply<Value> portReply(const Value* reply) { return messages::readPortReply(reply, TextRule::TextOnly); }

// The record's "sequence" as an integer: the leading digits of its text (a number's text too).
long long sequenceOf(const Sqlite::Record& record) {
    // A record without the field counts as 0, and so does text that std::stoll refuses: "12a"
    // gives 12, while "abc" and a number too large for long long both give 0. Sorting therefore
    // never throws on odd input.
    if (!record.hasSequence()) return 0;
    try {
        return std::stoll(record.sequence());
    } catch (const std::exception&) {
        return 0;
    }
}

std::optional<std::string> idOf(const Sqlite::Record& record) {
    return lifetext::ifGiven(record.hasLifeModuleId(), record.lifeModuleId());
}

}  // namespace

// One set of hooks for all instances, made on first use, so it can be filled before any life home
// exists.
ShenghuoNewViewController::Routing& ShenghuoNewViewController::routing() {
    static Routing r;
    return r;
}

// Bill kinds come from the shared table, so a kind added there is accepted here too. eligible()
// reads this list: a module whose id is not in it gets a tile only when its type is "h5".
const std::vector<std::string>& ShenghuoNewViewController::moduleIdArray() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> all;
        for (const auto& kind : billkinds::kBillKinds) all.push_back(kind.name);
        for (const char* id : {"car", "social", "bus", "kydp", "watchtv", "oil", "accumulationfund"}) all.push_back(id);
        return all;
    }();
    return ids;
}

ShenghuoNewViewController::ShenghuoNewViewController() {
    // The pictures are chosen at construction because a tab can be on show before its view has
    // been loaded.
    if (TabHomeSupport::isOwnSubscriber())
        TabHomeSupport::setTabImages(*this, "0_shenghuo_normal", "0_shenghuo_pressed");
    else
        TabHomeSupport::setTabImages(*this, "shenghuo_ONet_normal", "shenghuo_ONet_pressed");
}

ShenghuoNewViewController::~ShenghuoNewViewController() = default;

void ShenghuoNewViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    userContext_ = UserContext::getInstance();
    tipsListArray_.clear();
    // The cache has to be open before initViews(), which already draws the first grid from it.
    userContext_->openDataBase(sqlite_);
    if (auto item = tabBarItem()) UIViewBadge::clearBadge(*item);

    setTitleString(localized("life_title"));
    setTitleLabelFont(24);
    setLeftButtonHiden(true);
    rightButton()->setImageForState(Image::named("hongbao_normal"));
    setRightButtonTitle("");
    setRightButtonHiden(false);

    // The built-in tips, one a bill kind, in their places.
    imageArray_.clear();
    defaultTipsListArray_.clear();
    // The two arrays grow in step, so one index finds both the picture and the text of a built-in
    // tip. The loop ends at the first slot without a kind. Both must be filled before initViews(),
    // which builds the carousel from them.
    for (long slot = 0; const billkinds::BillKind* kind = billkinds::inCarouselSlot(slot); ++slot) {
        imageArray_.push_back(kind->carouselPicture);
        defaultTipsListArray_.push_back(localized(kind->texts.carouselTip));
    }
    initViews();
    // Comes last because its reply handler needs the grid and the scroll view that initViews()
    // makes.
    huoDong();
}

void ShenghuoNewViewController::initViews() {
    const double W = width(), H = height();
    view()->setBackgroundColor(UIColorExtend::getColor("f5f5f5"));
    auto tap = std::make_shared<TapGestureRecognizer>();
    // The closures here and on the carousel hold the controller weakly: it owns the views that own
    // them, and a strong reference would keep the whole ring alive.
    tap->addAction([weak = weakSelf<ShenghuoNewViewController>()](GestureRecognizer& g) {
        if (auto self = weak.lock(); self && g.state() == GestureRecognizerStateRecognized) self->backgroundTap();
    });
    tap->setDelegate(std::weak_ptr<GestureRecognizerDelegate>(sharedAs<ShenghuoNewViewController>()));
    // The tap only ends the delete mode, so the touch must still reach the tile or the carousel
    // under it.
    tap->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(tap);

    topView_ = std::make_shared<View>(Rect{0, 0, W, kBandHeight});
    topView_->setBackgroundColor(UIColorExtend::getColor("0091ea"));
    view()->addSubview(topView_);
    carousel_ = std::make_shared<CarouselView>(Rect{0, 0, W, kBandHeight});
    carousel_->setInfiniteLoop(true);
    carousel_->pageControl()->setHidden(true);  // the band has dots of its own
    carousel_->onSelect = [weak = weakSelf<ShenghuoNewViewController>()](long index) {
        auto self = weak.lock();
        if (self && routing().openTip) routing().openTip(*self, index);
    };
    carousel_->onScrollToIndex = [weak = weakSelf<ShenghuoNewViewController>()](long index) {
        // There is no page control until the first good tips reply, while the carousel can already
        // scroll through the built-in tips.
        if (auto self = weak.lock(); self && self->pageControl_) self->pageControl_->setCurrentPage(index);
    };
    topView_->addSubview(carousel_);
    reloadCarousel();

    mGroupView_ = std::make_shared<ScrollView>(Rect{0, kBandHeight + 10, W, H - kBandHeight - 10 - 64 - 49});
    mGroupView_->setScrollEnabled(true);
    view()->addSubview(mGroupView_);
    installGrid();

    auto line = std::make_shared<View>(Rect{margin(), 0, contentWidth(), 1});
    line->setBackgroundColor(UIColorExtend::getColor("40adef"));
    view()->addSubview(line);
}

// Leaves sqliteArray_ holding only the rows on the desktop, whereas the merge needs the whole
// cache in it and loads that first. dataArray_ is rebuilt in the same order as the rows, and a
// tapped tile's index is looked up in it. A query without a result counts as no rows.
void ShenghuoNewViewController::setupDataArray() {
    sqliteArray_ = sqlite_.getShenghuoDataByDesktop(Sqlite::kTable, "yes").value_or(Value::array());
    allArray_ = allRows();
    std::vector<SDHomeGridItemModel> models;
    for (const auto& row : sqliteArray_) models.push_back(SDHomeGridItemModel::itemWithRow(row));
    dataArray_ = std::move(models);
}

Value ShenghuoNewViewController::allRows() { return sqlite_.getShenghuoData(Sqlite::kTable).value_or(Value::array()); }

// A new grid from the cache, in the scroll view.
void ShenghuoNewViewController::installGrid() {
    if (mainView_) mainView_->removeFromSuperview();
    mainView_ = SDHomeGridView::make();
    setupDataArray();
    const int W = width();
    const long n = long(dataArray_.size());
    // W is an int, so the tile side is a whole number. n / 4 + 1 rows hold n modules and one more
    // cell: at width 320, 7 modules give 80 * 2 + 2 = 162, and 8 give 80 * 3 + 2 = 242.
    mainView_->setFrame({0, 0, double(W), double((W / 4) * (n / 4 + 1) + 2)});
    mainView_->setGridViewDelegate(std::weak_ptr<SDHomeGridViewDeleate>(sharedAs<ShenghuoNewViewController>()));
    mainView_->setGridModelsArray(dataArray_);
    mGroupView_->addSubview(mainView_);
    // The notice line follows the grid, whatever its size now.
    placeNotice();
    // Runs after placeNotice(), since the scrollable height is measured from the notice's new
    // frame.
    updateContentSize();
}

void ShenghuoNewViewController::updateContentSize() {
    if (!mainView_) return;
    const Rect grid = mainView_->frame();
    // The notice line counts only once it shows (an empty notice adds none).
    const double bottom = noticeLabel_ && noticeLabel_->superview() ? noticeLabel_->frame().maxY() : grid.maxY();
    mGroupView_->setContentSize({grid.size.width, bottom + 30});
}

void ShenghuoNewViewController::applyMoreTileRule() {
    for (const auto& row : allRows())
        if (Sqlite::rowText(row, Column::Desktop) == "no" && Sqlite::rowText(row, Column::IsNew) == "yes") {
            // One matching row settles it, so the search stops here; without a match the new grid
            // keeps its own default.
            mainView_->setMoreIsNewImageHidden(true);
            return;
        }
}

void ShenghuoNewViewController::placeNotice() {
    const double gridBottom = mainView_->frame().maxY();
    const double W = width();
    // Only the height follows the grid; the dot keeps its x. The offsets 18 and 15, and the 25 + 6
    // used when there is no dot, repeat those of callBackStringErrorCode() and must change with
    // them.
    if (dotImage_) dotImage_->setFrame({dotImage_->frame().origin.x, gridBottom + 18, 6, 6});
    if (noticeLabel_ && noticeLabel_->superview()) {
        const double x = (dotImage_ ? dotImage_->frame().maxX() : 25 + 6) + 10;
        noticeLabel_->setFrame({x, gridBottom + 15, W - x - 15, noticeLabel_->frame().size.height});
    }
}

void ShenghuoNewViewController::rebuild() {
    // The grid goes first: the rule is set on the grid view, and installGrid() replaces that view.
    installGrid();
    applyMoreTileRule();
}

void ShenghuoNewViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    PXTracer::clickCaptureRecordWithSubSystemIdSubModuleIdFunctionId("3", "", "");
    if (auto nav = navigationController()) nav->setNavigationBarHiddenAnimated(false, false);
    Application::sharedApplication().setStatusBarHidden(false);
    if (auto tabs = tabBarController()) tabs->navigationItem()->setTitle(localized("life_title"));
    // Until a module list has been handled, the grid made in viewDidLoad() stands. Later
    // appearances read the cache again, as other screens may have changed it.
    if (!firstTime_) rebuild();
    RedBadgeManager::defaultManager()->requestRedBadgeList();
    queryLifeModuleList();
    queryLifeModuleTipsList();
}

// ---- requests ----

void ShenghuoNewViewController::sendLifeMessage(const char* type, const Bytes& content, bool withName) {
    auto self = sharedAs<ShenghuoNewViewController>();
    if (withName)
        PostUtil::create()->newMsgTypeContentDelegateWithName(type, content, self, type);
    else
        PostUtil::create()->newMsgTypeContentDelegate(type, content, self);
}

// The three requests carry the same two fields, the user's number and token, so one template
// builds them all.
template <class Message>
static Bytes lifeRequest(UserContext& user) {
    return Message::builder().setCellphone(user.userTelNumber()).setAccessToken(user.userToken()).build()->data();
}

void ShenghuoNewViewController::huoDong() {
    // At most one request of this kind is under way. The flag is cleared at the top of the reply
    // handler, before the outcome is known, so a failed reply does not block the next request. The
    // two queries below work the same way.
    if (isHuodongUpdating_) return;
    isHuodongUpdating_ = true;
    sendLifeMessage(kDiscountType, lifeRequest<GetChargeDiscountInfo>(*userContext_), false);
}

void ShenghuoNewViewController::queryLifeModuleList() {
    if (isLifeModuleUpdating_) return;
    isLifeModuleUpdating_ = true;
    sendLifeMessage(kModuleListType, lifeRequest<QueryLifeModuleList>(*userContext_), true);
}

void ShenghuoNewViewController::queryLifeModuleTipsList() {
    if (isLifeModuleTipsUpdating_) return;
    isLifeModuleTipsUpdating_ = true;
    sendLifeMessage(kTipsListType, lifeRequest<QueryLifeModuleTipsList>(*userContext_), true);
}

void ShenghuoNewViewController::callBackStringErrorCodeWithName(const Value* reply, long, const std::string& name) {
    if (name == kModuleListType) {
        isLifeModuleUpdating_ = false;
        const Value* list = nullptr;
        const auto read = portReply(reply);
        if (read.succeeded()) {
            list = lifetext::listIn<ModuleList>(read.content, ModuleList::kItemListFieldNumber);
            // An empty list is treated like a failed reply, so it can never wipe the cache.
            if (list && list->empty()) list = nullptr;
        }
        // The records as the service wrote them: the cache keeps a number as its text.
        if (list) {
            handleResponsedModules(lifetext::itemsOf<Sqlite::Record>(*list, TextRule::AsSent));
        } else if (allRows().empty()) {
            // With neither a usable list nor cached rows, the module list in the bundle fills the
            // cache. If that cannot be loaded either, the empty vector still goes through and
            // yields a grid without modules.
            std::vector<Sqlite::Record> fallback;
            if (auto path = Bundle::main()->pathForResource("default_life_modules", "plist"))
                if (auto loaded = PropertyList::load(*path))
                    fallback = lifetext::itemsOf<Sqlite::Record>(*loaded, TextRule::AsSent);
            handleResponsedModules(fallback);
        } else {
            return;  // the cached grid stays
        }
        updateContentSize();
    } else if (name == kTipsListType) {
        isLifeModuleTipsUpdating_ = false;
        if (const auto read = portReply(reply); read.succeeded()) {
            // Cleared before the list is looked for: a good reply without one brings the built-in
            // tips back, while a failed reply keeps the tips already shown.
            tipsListArray_.clear();
            if (const Value* list = lifetext::listIn<TipsList>(read.content, TipsList::kItemListFieldNumber)) {
                const auto given = lifetext::itemsOf<TipsList::ItemList>(*list, TextRule::AsSent);
                const auto text = lifetext::itemsOf<TipsList::ItemList>(*list, TextRule::TextOnly);
                const auto plain = lifetext::itemsOf<TipsList::ItemList>(*list, TextRule::Plain);
                // The three readings come from the same list in the same order, so position i is
                // the same tip in each. This relies on an item that is no object still taking its
                // place.
                for (std::size_t i = 0; i < given.size(); ++i) tipsListArray_.push_back({given[i], text[i], plain[i]});
            }
            reloadCarousel();
            if (pageControl_) pageControl_->removeFromSuperview();
            pageControl_ = std::make_shared<PageControl>(Rect{0, kBandHeight - 20, double(width()), 20});
            pageControl_->setNumberOfPages(long(tipsListArray_.size()));
            pageControl_->setCurrentPage(0);
            topView_->addSubview(pageControl_);
        } else {
            reloadCarousel();
        }
    }
}

void ShenghuoNewViewController::callBackStringErrorCode(const Value* reply, long) {
    isHuodongUpdating_ = false;
    const auto read = messages::readPortReply<GetChargeDiscountInfo::Reply>(reply, messages::TextRule::TextOnly);
    if (!read.succeeded() || !read.is(GetChargeDiscountInfo::replyType)) return;
    const double W = width();
    totalNotice_ = read.content.totalNotice();
    // Made even for an empty notice but added to the scroll view only for one with text. The
    // layout code therefore asks for its superview, not merely whether the label exists.
    noticeLabel_ = std::make_shared<Label>(Rect{10, 40, W - 20, 0});
    noticeLabel_->setFont(Font::systemFontOfSize(11));
    noticeLabel_->setTextColor(UIColorExtend::getColor("757575"));
    noticeLabel_->setNumberOfLines(0);
    if (!totalNotice_.empty()) {
        const double gridBottom = mainView_->frame().maxY();
        dotImage_ = std::make_shared<View>(Rect{25, gridBottom + 18, 6, 6});
        dotImage_->setBackgroundColor(UIColorExtend::getColor("757575"));
        dotImage_->layer()->setCornerRadius(3);
        mGroupView_->addSubview(dotImage_);
        const double x = dotImage_->frame().maxX() + 10;
        noticeLabel_->setText(totalNotice_);
        // Text and font must be set before measuring. The dot ends at 31, so x is 41, and at width
        // 320 the text wraps within 320 - 41 - 15 = 264.
        const double h = noticeLabel_->sizeThatFits({W - x - 15, 10000}).height;
        noticeLabel_->setFrame({x, gridBottom + 15, W - x - 15, h});
        mGroupView_->addSubview(noticeLabel_);
        updateContentSize();
    }
    // Read again from the raw reply, since these entries follow a different text rule from the
    // notice above.
    noticeArray_ = LifeModuleRouting::noticesOf(reply);
}

// ---- the merge ----

bool ShenghuoNewViewController::eligible(const Sqlite::Record& record) const {
    const auto id = idOf(record);
    // For the one phone number in the settings this module is refused, whatever its type; for
    // other users it passes through the ordinary tests below.
    if (id && *id == kHiddenModuleId &&
        userContext_->userTelNumber() == Settings::shared().string("life.hidden_module_phone"))
        return false;
    const auto& ids = moduleIdArray();
    if (id && std::find(ids.begin(), ids.end(), *id) != ids.end()) return true;
    return record.hasLifeModuleType() && record.lifeModuleType() == "h5";
}

// Brings the cache in line with the service's list, one record at a time. It expects sqliteArray_
// to hold every cached row on entry and reloads it after each record, so an id that comes twice is
// inserted once and then updated.
void ShenghuoNewViewController::mergeIncremental(const std::vector<Sqlite::Record>& modules) {
    const char* t = Sqlite::kTable;
    insertNum_ = std::int32_t(sqliteArray_.size());
    std::vector<std::string> listed;
    // Ids of ineligible records are collected too, so a row already cached under such an id is
    // neither updated nor deleted.
    for (const auto& m : modules)
        if (auto id = idOf(m)) listed.push_back(*id);
    for (const auto& m : modules) {
        const auto id = idOf(m);
        if (eligible(m)) {
            hasSame_ = false;
            for (const auto& row : sqliteArray_) {
                if (!id || Sqlite::rowText(row, Column::ModuleId) != *id) continue;
                // Has to come before the update, which overwrites the old time compared here. If
                // the time changed and the address ends in icon_a.png, the stored copies of icon_a
                // are dropped so that the picture is fetched anew.
                if (m.hasUpdateTime() && m.updateTime() != Sqlite::rowText(row, Column::UpdateTime) && m.hasImgUrl())
                    ClearCache(processFullPathURL(m.imgUrl()));
                // The user's place and flags stay; the service's texts replace the cached ones.
                const Sqlite::Columns c = Sqlite::columnsOf(m, std::int32_t(std::stol(Sqlite::rowText(row, Column::Sequence))),
                                                            Sqlite::rowText(row, Column::Desktop),
                                                            Sqlite::rowText(row, Column::IsNew));
                sqlite_.updataShenghuoDataSetModuleIdSetModuleNameSetModuleDescSetModuleStatusSetDiscountSetModuleTypeSetH5UrlSetImgUrlSetSequenceSetUpdateTimeSetDesktopIsNew(t, c);
                hasSame_ = true;
            }
            if (!hasSame_) {
                const Value desktop = sqlite_.getShenghuoDataByDesktop(t, "yes").value_or(Value::array());
                const Value all = allRows();
                const auto D = std::int32_t(desktop.size());
                // Up to ten modules on the desktop leave room for the new one, which makes eleven
                // at most by this path. Beyond that it is stored off the desktop, numbered by
                // insertNum_, which began as the count of cached rows and grows with each insert.
                if (D > 10) {
                    sqlite_.insertDataShenghuoByDicSetSequenceSetDesktopIsNew(t, m, insertNum_, "no", "yes");
                } else {
                    sqlite_.insertDataShenghuoByDicSetSequenceSetDesktopIsNew(t, m, D, "yes", "yes");
                    // `all` was read before the insert, so it lacks the new row. With D = 3 and
                    // five rows, the new module takes 3 and the rows at positions 3 and 4 are
                    // renumbered 4 and 5, which opens the gap for it.
                    for (std::size_t k = std::size_t(D); k < all.size(); ++k)
                        sqlite_.updataShenghuoDataSetModuleIdSetKeySetValue(t, Sqlite::rowText(all[k], Column::ModuleId),
                                                                           Sqlite::name(Column::Sequence),
                                                                           std::to_string(k + 1));
                }
                ++insertNum_;
            }
        }
        // Cached modules the list no longer names go.
        sqliteArray_ = allRows();
        // The loop walks rows already read, so deleting from the table does not disturb it. An
        // empty id list cannot empty the cache through an empty reply, because without records
        // this code is not reached.
        for (const auto& row : sqliteArray_) {
            const std::string cached = Sqlite::rowText(row, Column::ModuleId);
            if (std::find(listed.begin(), listed.end(), cached) == listed.end())
                sqlite_.deleteShenghuoDataByModuleId(t, cached);
        }
    }
}

// An existing cache is merged, which keeps the user's arrangement; an empty one is filled from the
// list. Either way the grid is drawn from the cache afterwards and later appearances may rebuild
// it.
void ShenghuoNewViewController::handleResponsedModules(const std::vector<Sqlite::Record>& modules) {
    if (mainView_) mainView_->removeFromSuperview();
    sqliteArray_ = allRows();
    if (!sqliteArray_.empty()) {
        mergeIncremental(modules);
        installGrid();
        applyMoreTileRule();
    } else {
        std::vector<Sqlite::Record> sorted(modules.begin(), modules.end());
        // The sort is stable, so records with equal or unreadable sequences keep the order of the
        // list.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Sqlite::Record& a, const Sqlite::Record& b) { return sequenceOf(a) < sequenceOf(b); });
        std::int32_t n = 0;
        for (const auto& m : sorted)
            if (eligible(m)) sqlite_.insertDataShenghuoByDicAndNumIsNew(Sqlite::kTable, m, n++, "no");
        installGrid();
    }
    firstTime_ = false;
}

std::string ShenghuoNewViewController::processFullPathURL(const std::string& address) {
    // Cuts at the first dot of the last component: "a/icon_a.2.png" gives "icon_a", a name without
    // a dot is kept whole, and an address ending in a slash gives "", which ClearCache() ignores.
    const auto slash = address.find_last_of('/');
    const std::string last = slash == std::string::npos ? address : address.substr(slash + 1);
    return last.substr(0, last.find('.'));
}

void ShenghuoNewViewController::ClearCache(const std::string& stem) {
    // Only the image view's own copies of that image: an empty stem would match every copy.
    if (stem.empty()) return;
    // The closing underscore keeps the stem "icon" from matching files that begin with
    // "thumb_icons".
    const std::string prefix = "thumb_" + stem + "_";
    std::error_code ec;
    std::vector<std::filesystem::path> doomed;
    for (const auto& entry : std::filesystem::directory_iterator(EMAsyncImageView::cacheFolder(), ec)) {
        // The status is that of the entry itself, so a symbolic link is not a regular file and
        // stays. Matches are collected first and removed after the walk, which keeps the folder
        // unchanged while it is being read.
        const auto status = entry.symlink_status(ec);
        if (!ec && std::filesystem::is_regular_file(status) && entry.path().filename().string().rfind(prefix, 0) == 0)
            doomed.push_back(entry.path());
    }
    for (const auto& path : doomed) std::filesystem::remove(path, ec);
}

// ---- the carousel ----

std::shared_ptr<View> ShenghuoNewViewController::carouselItemView(long index) const {
    const double W = width();
    auto page = std::make_shared<View>(Rect{0, 0, W, kBandHeight});
    auto image = std::make_shared<EMAsyncImageView>(Rect{(W - 262) / 2, (kBandHeight - 108) / 2, 262, 108});
    image->setContentMode(ContentMode::ScaleToFill);
    page->addSubview(image);
    // Over the image, 85 % of its width and 60 % of its height, centred at 50 % and 62 % of it.
    const Rect picture = image->frame();
    auto label = std::make_shared<Label>(Rect{0, 0, picture.size.width * 0.85, picture.size.height * 0.6});
    // At width 320 the picture lies at 29, 15, so the label's centre is at x = 29 + 131 = 160 and
    // y = 15 + 66.96 = 81.96.
    label->setCenter({picture.origin.x + picture.size.width * 0.5, picture.origin.y + picture.size.height * 0.62});
    // Not tag 1: the platform carousel lays out a page's tag-1 view as its own title strip.
    label->setTag(kTipLabelTag);
    label->setTextAlignment(TextAlignment::Center);
    label->setTextColor(UIColorExtend::getColor("313131"));
    label->setNumberOfLines(2);
    label->setFont(Font::italicSystemFontOfSize(14));
    page->addSubview(label);
    if (tipsListArray_.empty()) {
        image->setImage(Image::named(imageArray_[std::size_t(index)]));
        label->setText(defaultTipsListArray_[std::size_t(index)]);
        return page;
    }
    const Tip& tip = tipsListArray_[std::size_t(index)];
    // Three cases: a field the service never wrote leaves the page without a picture; an address
    // that is text is loaded; one written but empty as text, such as a number, falls back to the
    // bill kind's own picture, or to the general one for an unknown id.
    if (tip.gave(&Tip::Record::hasImgUrl)) {
        const std::string& url = tip.text.imgUrl();
        if (!url.empty()) {
            image->setImageUrl(std::nullopt);
            image->setImageUrl(url);
        } else if (tip.gave(&Tip::Record::hasLifeModuleId)) {
            const billkinds::BillKind* kind = billkinds::named(tip.text.lifeModuleId());
            const char* local = kind ? kind->carouselPicture : "icon_default_no_photo_240";
            image->setImage(Image::named(local));
        }
    }
    if (tip.gave(&Tip::Record::hasTips)) label->setText(tip.text.tips());
    return page;
}

void ShenghuoNewViewController::reloadCarousel() {
    // Pages are built up front for every tip, so this must run again whenever tipsListArray_
    // changes.
    const long count = long(tipsListArray_.empty() ? imageArray_.size() : tipsListArray_.size());
    std::vector<std::shared_ptr<View>> views;
    for (long i = 0; i < count; ++i) views.push_back(carouselItemView(i));
    carousel_->setItemViews(std::move(views));
}

// ---- taps ----

void ShenghuoNewViewController::homeGrideViewSelectItemAtIndex(SDHomeGridView&, long index) {
    // The index comes from the grid view, so it is checked against the rows held here before use.
    if (index < 0 || index >= long(dataArray_.size())) return;
    if (routing().openModule) routing().openModule(*this, dataArray_[std::size_t(index)]);
}

void ShenghuoNewViewController::homeGrideViewmoreItemButtonClicked(SDHomeGridView&) {
    if (routing().openMore) routing().openMore(*this);
}

void ShenghuoNewViewController::rightButtonTouch(Control&) {
    if (routing().openRedPacket) routing().openRedPacket(*this);
}

void ShenghuoNewViewController::homeGrideViewDidDeleteItems(SDHomeGridView&) {
    // Rows have gone from the grid, so its height and the notice below it need a new layout, which
    // rebuild() gives.
    if (!firstTime_) rebuild();
}

bool ShenghuoNewViewController::gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch& touch) {
    // The touched view may be a label or picture inside a button, so the parents are searched as
    // well. Any button on the way up keeps the touch from the background tap, and delete mode
    // stays on.
    for (auto v = touch.view(); v; v = v->superview())
        if (dynamic_cast<const Button*>(v.get())) return false;
    return true;
}

void ShenghuoNewViewController::backgroundTap() {
    if (mainView_) mainView_->hiddenDeleteIcon();
}
