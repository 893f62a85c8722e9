/*
 * Shows the shops of a shake in a plain table whose rows are laid out by hand. makeRow builds a
 * row's views once and gives them tags; fillRow finds them by tag, fills them from a shop and
 * places them from top to bottom, returning the height reached. The table calls this pair both to
 * show a row and, on a spare row that is never displayed, to learn its height. The shop vector is
 * shared with whoever set it, so row numbers index that same vector.
 */
#include "features/merchants/BusinessShakeListViewController.h"

#include <algorithm>
#include <cmath>

#include "app/NSStringUtils.h"
#include "app/UIColorExtend.h"
#include "app/widgets/EMAsyncImageView.h"
#include "features/merchants/MerchantText.h"
#include "features/merchants/MerchantValue.h"
#include "features/merchants/MerchantWebPage.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextLayout.h"

using namespace platform;

namespace {

const RegisterViewController<BusinessShakeListViewController> registeredBusinessShakeListViewController(
    BusinessShakeListViewController::kClassName);

using merchanttext::localized;

constexpr const char* kRowIdentifier = "shakeShopRow";
constexpr double kBadgeWidth = 23, kOfferHeight = 19;

// The label starts with an empty frame; fillRow gives it its place. It is returned so that the
// caller can set text or line count in the same statement.
std::shared_ptr<Label> addLabel(View& to, long tag, double size, const char* colour) {
    auto label = std::make_shared<Label>(Rect{});
    label->setTag(tag);
    label->setFont(Font::systemFontOfSize(size));
    label->setTextColor(UIColorExtend::getColor(colour));
    to.addSubview(label);
    return label;
}

// Gives null when no view has the tag or the view is of another type. fillRow uses the result
// unchecked, so tags and types here must match what makeRow created.
template <class T>
std::shared_ptr<T> tagged(View& row, long tag) {
    return std::dynamic_pointer_cast<T>(row.viewWithTag(tag));
}

double textWidth(const std::string& text, double size, double limit) {
    return std::min<double>(NSStringUtils::getLabelWidthForFontSize(text, float(size)), limit);
}

}  // namespace

void BusinessShakeListViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString("商圈摇一摇");
    // The table gets weak references to this controller, which itself owns the table; strong ones
    // would form a cycle.
    auto self = sharedAs<BusinessShakeListViewController>();
    mTableview_ = std::make_shared<TableView>(Rect{0, 0, double(width()), double(height() - 64)}, TableViewStyle::Plain);
    mTableview_->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    mTableview_->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    mTableview_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    mTableview_->setTableFooterView(std::make_shared<View>(Rect{}));
    view()->addSubview(mTableview_);
    mTableview_->reloadData();
}

// No range check: the row must be below the count given by tableViewNumberOfRowsInSection.
const ShakeShop& BusinessShakeListViewController::shop(long row) const { return (*productArray_)[std::size_t(row)]; }

// setProductArray can store a null pointer; that counts as an empty list.
long BusinessShakeListViewController::tableViewNumberOfRowsInSection(TableView&, long) {
    return productArray_ ? long(productArray_->size()) : 0;
}

// Sets what stays the same for all shops: tags, fonts, captions, badge images and the band's
// colour. A new view that fillRow is to place needs a tag of its own here.
TableViewCellPtr BusinessShakeListViewController::makeRow() const {
    auto row = std::make_shared<TableViewCell>(TableViewCellStyle::Default, kRowIdentifier);
    row->setSelectionStyle(TableViewCellSelectionStyle::None);
    View& content = *row->contentView();
    auto picture = std::make_shared<EMAsyncImageView>(Rect{margin(), 10, 50, 50});
    picture->setTag(kPictureTag);
    content.addSubview(picture);
    addLabel(content, kNameTag, 16, "282b32")->setNumberOfLines(0);
    auto star = std::make_shared<ImageView>(Rect{});
    star->setTag(kStarTag);
    content.addSubview(star);
    addLabel(content, kDistanceTag, 12, "282b32");
    addLabel(content, kAddressCaptionTag, 12, "282b32")->setText(localized("text_preferential_address"));
    addLabel(content, kAddressTag, 12, "282b32")->setNumberOfLines(0);
    addLabel(content, kPhoneTag, 12, "282b32");
    for (auto [tag, image] : {std::pair<long, const char*>{kDiscountBadgeTag, "a弹窗的惠"}, {kWipedBadgeTag, "a弹窗的刮"}}) {
        auto badge = std::make_shared<ImageView>(Rect{});
        badge->setTag(tag);
        badge->setImage(Image::named(image));
        content.addSubview(badge);
    }
    addLabel(content, kDiscountTag, 12, "282b32");
    addLabel(content, kWipedTag, 12, "282b32");
    addLabel(content, kShopLinkTag, 12, "0091ea")->setText(merchanttext::kShopLinkText);
    auto band = std::make_shared<View>(Rect{});
    band->setTag(kBandTag);
    band->setBackgroundColor(UIColorExtend::getColor("f5f5f5"));
    content.addSubview(band);
    return row;
}

// Each frame starts from the one above it, so a longer name or address pushes the rest of the row
// down. The order of the blocks therefore matters: moving one means changing the frames it depends
// on.
double BusinessShakeListViewController::fillRow(TableViewCell& cell, const ShakeShop& entry) const {
    View& row = *cell.contentView();
    const double W = width(), m = margin();

    if (entry.hasMerchantLogo()) tagged<EMAsyncImageView>(row, kPictureTag)->setImageUrl(entry.merchantLogo());

    auto name = tagged<Label>(row, kNameTag);
    const double nameX = m + 50 + m;
    Rect nameFrame{nameX, 15, 0, 0};
    if (entry.hasShopName()) {
        name->setText(entry.shopName());
        // The 73 points held back are the star strip's 68 and the 5 before it, so a long name
        // wraps instead of pushing the stars off the row. With a width of 320 and nameX 70, the
        // name gets at most 177.
        nameFrame.size = TextLayout::sizeWithFontConstrainedToSize(name->text(), Font::systemFontOfSize(16),
                                                                   Size{W - 73 - nameX, 100});
    }
    name->setFrame(nameFrame);

    // The strip sits right after the measured name; without a name it starts 5 points after nameX.
    auto star = tagged<ImageView>(row, kStarTag);
    star->setFrame(Rect{nameFrame.maxX() + 5, nameFrame.minY() + 2, 68, 12});
    if (auto rating = MerchantValue::number(entry.shopStar()))
        // Five stars at most: the strip has no more.
        star->setImage(Image::named("4_star_" + std::to_string(std::clamp(std::lround(*rating), 0L, 5L))));

    auto distance = tagged<Label>(row, kDistanceTag);
    distance->setFrame(Rect{nameX, nameFrame.maxY() + 5, 200, 12});
    std::string distanceText = localized("text_distance");
    if (auto d = MerchantValue::number(entry.shopDistance()))
        distanceText += MerchantValue::twoDecimals(*d) + localized("text_distance_male");
    // Without a readable distance the caption stands alone, with no number or unit.
    distance->setText(distanceText);

    // The caption's text was set in makeRow, so its width can be measured here; the address begins
    // where it ends.
    auto caption = tagged<Label>(row, kAddressCaptionTag);
    caption->setFrame(Rect{nameX, distance->frame().maxY() + 7,
                           NSStringUtils::getLabelWidthForFontSize(caption->text(), 12), 12});
    auto address = tagged<Label>(row, kAddressTag);
    Rect addressFrame{caption->frame().maxX(), distance->frame().maxY() + 5, 0, 12};
    addressFrame.size.width = std::max(0.0, W - m - addressFrame.minX());
    if (entry.hasShopAddress()) {
        address->setText(entry.shopAddress());
        // At least one line of 12 points, at most the 80 given to the measurement. The phone line
        // below starts from this height.
        addressFrame.size.height = std::max(
            12.0, TextLayout::sizeWithFontConstrainedToSize(address->text(), Font::systemFontOfSize(12),
                                                            Size{addressFrame.width(), 80})
                      .height);
    } else {
        // A reused row would otherwise keep the previous shop's address.
        address->setText("");
    }
    address->setFrame(addressFrame);

    auto phone = tagged<Label>(row, kPhoneTag);
    phone->setFrame(Rect{nameX, addressFrame.maxY() + 8, std::max(0.0, W - m - nameX), 12});
    phone->setText(localized("text_preferential_phone") +
                   entry.shopPhone());

    // The offer row ends 5 points from the right edge.
    const double offerY = phone->frame().maxY() + 5, right = W - 5;
    auto discountBadge = tagged<View>(row, kDiscountBadgeTag), wipedBadge = tagged<View>(row, kWipedBadgeTag);
    auto discount = tagged<Label>(row, kDiscountTag), wiped = tagged<Label>(row, kWipedTag);
    auto shopLink = tagged<Label>(row, kShopLinkTag);
    // A reused row may still show the last shop's offers, so all five start hidden and the
    // branches below reveal what applies.
    for (auto& v : std::initializer_list<std::shared_ptr<View>>{discountBadge, wipedBadge, discount, wiped, shopLink})
        v->setHidden(true);
    const std::string &hasDiscount = entry.hasDiscount(), &hasWiped = entry.hasWiped();
    // The room between the name's right edge plus 3 and the row's right end. With W 320, nameX 70
    // and a name 100 wide it is 320 - 173 - 5 = 142.
    const double oneOfferLimit = W - (nameX + nameFrame.width() + 3) - 5;
    // Places a text at `x` from its right end, its badge 3 points before it; the badge's x.
    auto place = [&](const std::shared_ptr<Label>& text, const std::shared_ptr<View>& badge, const std::string& value,
                     const char* colour, double limit, double end) {
        text->setText(value);
        text->setTextColor(UIColorExtend::getColor(colour));
        // A negative limit becomes 0, so the label never gets a negative width.
        const double w = textWidth(value, 12, std::max(0.0, limit));
        text->setFrame(Rect{end - w, offerY, w, kOfferHeight});
        badge->setFrame(Rect{end - w - 3 - kBadgeWidth, offerY, kBadgeWidth, kOfferHeight});
        text->setHidden(false);
        badge->setHidden(false);
        return badge->frame().minX();
    };
    // Laid out from the right: the wiped offer first, then the discount ending 10 points before
    // the wiped badge. With W 320 and a wiped text 60 wide, the text starts at 255, its badge at
    // 229, and the discount text ends at 219.
    if (hasDiscount == "1" && hasWiped == "1") {
        const double x = place(wiped, wipedBadge, entry.wipedDesc() + ">", "0091ea", W - 67, right);
        place(discount, discountBadge, entry.discountDesc(), "757575", 300, x - 10);
    } else if (hasDiscount == "1" && hasWiped == "0") {
        place(discount, discountBadge, entry.discountDesc() + ">", "0091ea", oneOfferLimit, right);
    } else if (hasDiscount == "0" && hasWiped == "1") {
        place(wiped, wipedBadge, entry.wipedDesc() + ">", "0091ea", oneOfferLimit, right);
    } else {
        // Reached for neither offer and also for flag values other than "0" and "1".
        shopLink->setFrame(Rect{right - 72, offerY, 72, kOfferHeight});
        shopLink->setHidden(false);
    }

    // The grey band closes the row, and its lower edge is the row's height: offerY + 19 + 8 + 10.
    auto band = tagged<View>(row, kBandTag);
    band->setFrame(Rect{0, offerY + kOfferHeight + 8, W, 10});
    return band->frame().maxY();
}

TableViewCellPtr BusinessShakeListViewController::tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) {
    auto row = table.dequeueReusableCellWithIdentifier(kRowIdentifier);
    if (!row) row = makeRow();
    // The height that fillRow returns is not needed here; the table asks for it through
    // tableViewHeightForRowAtIndexPath.
    fillRow(*row, shop(path.row));
    return row;
}

double BusinessShakeListViewController::tableViewHeightForRowAtIndexPath(TableView&, const IndexPath& path) {
    // The row measures itself by being filled.
    if (!measuringRow_) measuringRow_ = makeRow();
    // A copy, because the logo is cleared next and the shop itself belongs to the shared list.
    ShakeShop measured = shop(path.row);
    measured.clear_merchantlogo();  // measuring loads no picture
    // The same fillRow that lays out visible rows gives the height, so the two cannot drift apart
    // when the layout changes.
    return fillRow(*measuringRow_, measured);
}

void BusinessShakeListViewController::tableViewDidSelectRowAtIndexPath(TableView& table, const IndexPath& path) {
    // Deselecting at once lets the same row be tapped again after coming back.
    table.deselectRowAtIndexPathAnimated(path, false);
    const ShakeShop& entry = shop(path.row);
    MerchantWebPage::pushIfAllowed(*this, entry.shopName(), entry.storeUrl());
}
