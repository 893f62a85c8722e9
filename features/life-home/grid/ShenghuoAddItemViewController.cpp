/*
 * Reads the modules marked "no" for the desktop from the local database and shows them as a grid
 * in a scroll view, with a tips text below. viewDidLoad opens the database and fixes the tile size
 * before the views are made, since the grid's height is computed from both. When the grid reports
 * a deletion, the grid is built anew and the tips are placed again. Taps go to LifeModuleRouting
 * together with the notices that huoDong requested from the server.
 */
#include "features/life-home/grid/ShenghuoAddItemViewController.h"

#include <algorithm>

#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "shell/PXTracer.h"
#include "app/transport/PostUtil.h"
#include "features/life-home/bills/LifeText.h"
#include "features/life-home/bills/LifeViews.h"
#include "features/life-home/home/LifeModuleRouting.h"
#include "messages/life/GetChargeDiscountInfo3131.pb.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

using namespace platform;
using lifetext::localized;

namespace {

// Registers the class under its name during static initialisation, so that the screen can be made
// from a string by code that does not know the type.
const RegisterViewController<ShenghuoAddItemViewController> registeredShenghuoAddItemViewController(
    ShenghuoAddItemViewController::kClassName);

// The ASCII plus and minus in the two texts are placeholders: getAttributedTipsStr puts an icon in
// place of the first of each, so a new wording must not use either sign earlier for something
// else.
constexpr const char* kLongTips =
    "注：长按功能框，点击功能框右上角 “+”，可将对应功能添加至上一级页面。不常用的功能可点击“-”从上一级页面中隐藏到本页面。";
constexpr const char* kShortTips = "注：不常用的功能可点击“-”从上一级页面中隐藏到本页面。";

}  // namespace

void ShenghuoAddItemViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(localized("life_add_module"));
    setLeftButtonHiden(false);
    UserContext::getInstance()->openDataBase(sqlite_);
    sqliteArray_ = Value::array();
    dataArray_.clear();
    // Four tiles a row, so a 320-point page gives 80. It has to be set before initViews, where
    // setupDataArray multiplies it by the number of rows.
    itemSize_ = double(width() / 4);
    initViews();
    // The bill screens opened here get the notices of the current offers.
    huoDong();
}

void ShenghuoAddItemViewController::setupDataArray() {
    // A read that yields nothing counts as an empty list, so the page then shows its no-data
    // state.
    sqliteArray_ = sqlite_.getShenghuoDataByDesktop(Sqlite::kTable, "no").value_or(Value::array());
    dataArray_.clear();
    for (const auto& row : sqliteArray_) dataArray_.push_back(SDHomeGridItemModel::itemWithRow(row));
    const long n = long(dataArray_.size());
    // Rounds up: 4 modules take 1 row, 5 take 2. Zero is handled apart, because (0 - 1) / 4
    // truncates to 0 and would give one row.
    rowNums_ = n == 0 ? 0 : (n - 1) / 4 + 1;
    gridHeight_ = itemSize_ * double(rowNums_);
}

void ShenghuoAddItemViewController::installGrid() {
    const double W = width();
    // Without this the previous grid would stay in the scroll view beneath the new one.
    if (mainView_) mainView_->removeFromSuperview();
    mainView_ = SDAddItemGridView::make(Rect{0, 0, W, double(height() - 64)});
    setupDataArray();
    mainView_->setGridViewDelegate(std::weak_ptr<SDAddGridViewDeleate>(sharedAs<ShenghuoAddItemViewController>()));
    mainView_->setGridModelsArray(dataArray_);
    // The grid is made at page height, as its row count is known only after setupDataArray; here
    // it is fitted to its rows so that the tips can follow directly below.
    mainView_->setFrame(Rect{0, 0, W, gridHeight_});
    mScrollView_->addSubview(mainView_);
}

void ShenghuoAddItemViewController::initViews() {
    const double W = width(), H = height(), M = margin();
    view()->setBackgroundColor(UIColorExtend::getColor("f5f5f5"));
    lifeviews::addTap(
        *view(),
        [weak = weakSelf<ShenghuoAddItemViewController>()] {
            if (auto self = weak.lock()) self->backgroundTap();
        },
        std::weak_ptr<GestureRecognizerDelegate>(sharedAs<ShenghuoAddItemViewController>()));

    mScrollView_ = std::make_shared<ScrollView>(Rect{0, 0, W, H - 64});
    mScrollView_->setShowsVerticalScrollIndicator(false);
    view()->addSubview(mScrollView_);
    installGrid();

    noneIconView_ = std::make_shared<ImageView>(Rect{0, 0, 100, 100});
    noneIconView_->setImage(Image::named("暂无数据-icon"));
    noneIconView_->setCenter({double(width() / 2), 0.4 * H});
    noneIconView_->setHidden(true);
    mScrollView_->addSubview(noneIconView_);

    tipsLabel_ = std::make_shared<Label>(Rect{M, gridHeight_ + 15, W - 44, 60});
    tipsLabel_->setFont(Font::systemFontOfSize(12));
    tipsLabel_->setTextColor(UIColorExtend::getColor("757575"));
    tipsLabel_->setNumberOfLines(0);
    tipsLabel_->setLineBreakMode(LineBreakMode::CharWrapping);
    mScrollView_->addSubview(tipsLabel_);
    // Comes last, because it moves both the image and the label and reads the height that
    // installGrid has set. The label's own top above is provisional.
    placeTips();
}

// The no-data image when nothing is hidden, the tips under the grid or the image.
void ShenghuoAddItemViewController::placeTips() {
    const Size size = tipsLabel_->frame().size;
    const double M = margin();
    noneIconView_->setHidden(gridHeight_ > 0);
    // A grid of 160 points puts the tips at 175 and ends the content at 175 + 60 + 15 = 250.
    // Without rows, on a page with H = 500, the image is centred at 200 and ends at 250, so the
    // tips start at 265.
    const double top = gridHeight_ > 0 ? gridHeight_ + 15 : noneIconView_->frame().maxY() + 15;
    tipsLabel_->setFrame(Rect{M, top, size.width, size.height});
    tipsLabel_->setAttributedText(getAttributedTipsStr());
    mScrollView_->setContentSize({double(width()), tipsLabel_->frame().maxY() + 15});
}

std::shared_ptr<Image> ShenghuoAddItemViewController::imageWithImageScaleToSize(const std::shared_ptr<Image>& image, Size size) {
    return image ? image->resizedTo(size) : nullptr;
}

AttributedString ShenghuoAddItemViewController::getAttributedTipsStr() {
    const bool hidden = !sqliteArray_.empty();
    const std::string text = hidden ? kLongTips : kShortTips;
    const Color colour = UIColorExtend::getColor(hidden ? "fb6f5e" : "757575");
    tipsLabel_->setTextColor(colour);
    TextAttributes attributes;
    attributes.font = Font::systemFontOfSize(12);
    attributes.foregroundColor = colour;

    // Each icon stands in for the first of its sign.
    struct Icon {
        std::size_t at;
        const char* image;
    };
    std::vector<Icon> icons;
    // The offsets count bytes. In UTF-8 an ASCII sign never occurs inside a longer character, so
    // cutting here splits none, and skipping one byte steps over the whole sign.
    if (auto plus = text.find('+'); plus != std::string::npos) icons.push_back({plus, "2_添加"});
    if (auto minus = text.find('-'); minus != std::string::npos) icons.push_back({minus, "2_删除"});
    // The loop copies the text between from and the next sign, so the signs must come in text
    // order; otherwise the unsigned icon.at - from would wrap around.
    std::sort(icons.begin(), icons.end(), [](const Icon& a, const Icon& b) { return a.at < b.at; });
    AttributedString tips;
    std::size_t from = 0;
    for (const auto& icon : icons) {
        tips.append(AttributedString(text.substr(from, icon.at - from), attributes));
        auto attachment = std::make_shared<TextAttachment>();
        attachment->image = imageWithImageScaleToSize(Image::named(icon.image), {14, 14});
        attachment->bounds = Rect{0, 0, 14, 14};
        tips.append(AttributedString::attachmentString(attachment));
        from = icon.at + 1;
    }
    tips.append(AttributedString(text.substr(from), attributes));
    return tips;
}

void ShenghuoAddItemViewController::addGrideViewDeleteDidChangeItems(SDAddItemGridView&) {
    installGrid();
    placeTips();
}

void ShenghuoAddItemViewController::addGrideViewSelectItemAtIndex(SDAddItemGridView&, long index) {
    // The index counts into dataArray_, which therefore has to keep the grid's order.
    if (index < 0 || index >= long(dataArray_.size())) return;
    const SDHomeGridItemModel m = dataArray_[std::size_t(index)];
    PXTracer::clickCaptureRecordWithSubSystemIdSubModuleIdFunctionId("3", m.moduleId, "");
    if (m.moduleType == "native") {
        // An empty id is passed as no id, which the routing ignores; as an empty string it would
        // bring up the "being built" toast.
        buttonTouchAndModuleName(m.moduleId.empty() ? std::nullopt : std::optional<std::string>(m.moduleId), m.moduleName);
    } else if (m.moduleType == "h5") {
        LifeModuleRouting::openWebPage(*this, m.moduleName, m.h5Url);
    }
}

void ShenghuoAddItemViewController::buttonTouchAndModuleName(const std::optional<std::string>& moduleId,
                                                             const std::string& moduleName) {
    LifeModuleRouting::buttonTouchAndModuleName(*this, LifeModuleRouting::Table::AddPage, moduleId, moduleName, noticeArray_);
}

void ShenghuoAddItemViewController::huoDong() {
    auto user = UserContext::getInstance();
    const Bytes request =
        GetChargeDiscountInfo::builder().setCellphone(user->userTelNumber()).setAccessToken(user->userToken()).build()->data();
    PostUtil::create()->newMsgTypeContentDelegate(kDiscountType, request, sharedAs<ShenghuoAddItemViewController>());
}

void ShenghuoAddItemViewController::callBackStringErrorCode(const Value* reply, long code) {
    // Any failure leaves noticeArray_ as it is; modules still open, with the notices known so far.
    if (code != 1 || !lifetext::succeeded(reply, "1")) return;
    // A reply without its list keeps the notices it had.
    using Discount = GetChargeDiscountInfo::Reply;
    if (lifetext::names<Discount>(reply, Discount::kItemListFieldNumber) && !lifetext::oddList<Discount>(reply, Discount::kItemListFieldNumber))
        noticeArray_ = LifeModuleRouting::noticesOf(reply);
}

bool ShenghuoAddItemViewController::gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch& touch) {
    // Walks up from the touched view, so a touch on a label inside a button counts as the
    // button's. Such touches are left to the button, and just the rest reach backgroundTap.
    for (auto v = touch.view(); v; v = v->superview())
        if (dynamic_cast<const Button*>(v.get())) return false;
    return true;
}

void ShenghuoAddItemViewController::backgroundTap() {
    if (mainView_) mainView_->hiddenDeleteIcon();
}
