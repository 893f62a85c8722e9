/*
 * Fills and lays out one row of the test history. The constructor builds the subviews once,
 * updateCellData puts an entry's texts, colours and grade into them and asks for a layout, and
 * layoutSubviews then stacks them from top to bottom, placing them from the frames already set
 * above. The address text and its height come from static helpers, so a caller can measure a row
 * without building a cell.
 */
#include "features/speedtest/NetTestHistoryCell.h"

#include <cstdlib>

#include "app/NSStringUtils.h"
#include "app/UIColorExtend.h"
#include "features/speedtest/NetTestService.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"

using namespace platform;

namespace {

std::shared_ptr<View> line(const char* colour) {
    auto view = std::make_shared<View>();
    view->setBackgroundColor(UIColorExtend::getColor(colour));
    return view;
}

std::shared_ptr<Label> label(TextAlignment alignment) {
    auto l = std::make_shared<Label>();
    l->setTextAlignment(alignment);
    l->setFont(Font::systemFontOfSize(15));
    return l;
}

// The grade text: two characters in 20 points, then four in 24 points gold,
// cut to the text's length.
AttributedString gradeText(const std::string& text) {
    // The ranges are start and length. A three-character text gets {0, 2} small and {2, 1} large,
    // an empty one gets neither, and characters past the sixth keep the default style.
    AttributedString styled(text);
    const std::size_t length = styled.length();
    TextAttributes small, large;
    small.font = Font::systemFontOfSize(20);
    small.foregroundColor = Color::black();
    large.font = Font::systemFontOfSize(24);
    large.foregroundColor = UIColorExtend::getColor("ffb637");
    if (length > 0) styled.addAttributes(small, {0, std::min<std::size_t>(2, length)});
    if (length > 2) styled.addAttributes(large, {2, std::min<std::size_t>(4, length - 2)});
    return styled;
}

}  // namespace

NetTestHistoryCell::NetTestHistoryCell() : TableViewCell(TableViewCellStyle::Default, kReuseIdentifier) {
    setBackgroundColor(Color::white());
    topLine_ = line("c5c5c5");
    bottomLine_ = line("c5c5c5");
    separatorView_ = line("f5f5f5");
    timeLabel_ = label(TextAlignment::Left);
    timeLabel_->setTextColor(UIColorExtend::getColor("222222"));
    couponStateLabel_ = label(TextAlignment::Right);
    addressLabel_ = label(TextAlignment::Left);
    addressLabel_->setTextColor(UIColorExtend::getColor("7b7b7b"));
    addressLabel_->setNumberOfLines(0);
    addressLabel_->setLineBreakMode(LineBreakMode::WordWrapping);
    resultImageView_ = std::make_shared<ImageView>();
    resultImageView_->setContentMode(ContentMode::ScaleAspectFit);
    resultLabel_ = label(TextAlignment::Left);
    // The members have different pointer types, so the list names the View pointer explicitly; the
    // loop could not deduce one type from them. The order here is also the order in which they are
    // added.
    for (const std::shared_ptr<View>& part : std::initializer_list<std::shared_ptr<View>>{
             topLine_, timeLabel_, couponStateLabel_, addressLabel_, resultImageView_, resultLabel_, bottomLine_,
             separatorView_})
        contentView()->addSubview(part);
}

std::string NetTestHistoryCell::addressText(const SpeedTestHistoryRsp::Test& entry) {
    const std::string& position = entry.position();
    return NSStringUtils::isEmpty(position) ? platform::localized("network_test_unknow_address") : position;
}

// The 50 is the 25 point margin on both sides, and the font is the one label() sets. Both must
// stay in step with layoutSubviews, or the measured height no longer fits the drawn text.
double NetTestHistoryCell::addressHeight(const std::string& address, double rowWidth) {
    return TextLayout::sizeWithFontConstrainedToSize(address, Font::systemFontOfSize(15), {rowWidth - 50, 0}).height;
}

void NetTestHistoryCell::updateCellData(const SpeedTestHistoryRsp::Test& entry) {
    timeLabel_->setText(entry.testtime());
    const std::string& ticket = entry.goldticket();
    // A reused cell still holds the last entry's state, so each branch sets the text again; the
    // empty one needs no colour.
    if (ticket == "1") {
        couponStateLabel_->setText(platform::localized("network_test_has_exchange"));
        couponStateLabel_->setTextColor(UIColorExtend::getColor("40be01"));
    } else if (ticket == "8") {
        couponStateLabel_->setText("");
    } else {
        couponStateLabel_->setText(platform::localized("network_test_exchangeing"));
        couponStateLabel_->setTextColor(UIColorExtend::getColor("e64b06"));
    }
    addressLabel_->setText(addressText(entry));
    // strtod reads the leading number and gives 0 when there is none, so an empty speed grades as
    // low. "7.5" gets the middle grade and exactly 10 the high one. The text and the picture test
    // the same limits separately, so change both together.
    const double speed = std::strtod(entry.httpdown().c_str(), nullptr);
    const char* key = speed >= 10 ? "network_test_speed_high" : speed >= 5 ? "network_test_speed_soso" : "network_test_speed_low";
    const char* picture = speed >= 10 ? "历史_杠杠的" : speed >= 5 ? "历史_不错哟" : "历史_不给力";
    resultLabel_->setAttributedText(gradeText(platform::localized(key)));
    resultImageView_->setImage(Image::named(picture));
    setNeedsLayout();
}

void NetTestHistoryCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const double w = bounds().width();
    topLine_->setFrame({0, 0, w, 1});
    const double timeWidth = TextLayout::sizeWithFont(timeLabel_->text(), Font::systemFontOfSize(15)).width;
    timeLabel_->setFrame({25, 10, timeWidth, 20});
    // With a row 320 wide and a time text 130 wide, the coupon state starts at 175 and gets 120
    // points. A very long time would make that negative, hence the floor of 0.
    const double couponX = timeLabel_->frame().maxX() + 20;
    couponStateLabel_->setFrame({couponX, 10, std::max(0.0, w - 25 - couponX), 20});
    addressLabel_->setFrame({25, timeLabel_->frame().maxY() + 5, w - 50, addressHeight(addressLabel_->text(), w)});
    resultImageView_->setFrame({25, addressLabel_->frame().maxY() + 5, 70, 70});
    const double resultX = resultImageView_->frame().maxX() + 20;
    resultLabel_->setFrame({resultX, resultImageView_->frame().midY() - 20, std::max(0.0, w - 25 - resultX), 40});
    // For an address 18 high the picture spans 58 to 128, this line sits at 137 and the separator
    // ends at 148: the row takes the address height plus 130.
    bottomLine_->setFrame({0, resultImageView_->frame().maxY() + 9, w, 1});
    separatorView_->setFrame({0, bottomLine_->frame().maxY(), w, 10});
}
