/*
 * Fills a table cell from a TVStation and keeps its programme line fresh. setTvStation shows at
 * once what the station already holds, then asks TVDataProvider for the current programme unless
 * the stored line is still young; the answer goes to p_handleCurrentProgram, which updates the
 * label and the station. Because the line and its time live in the shared station, they outlast
 * this cell and serve the next one that shows it.
 */
#include "TelvixLibrary/live/TVListCell.h"

#include "TelvixLibrary/live/TVDataProvider.h"
#include "TelvixLibrary/live/TVProgram.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/net/HttpTask.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/kit/ImageLoader.h"

using namespace platform;

namespace {

// A record without the member counts as usable, but one whose member is 0, "0" or a fraction below
// 1 does not, as the number is cut to a whole one.
bool usable(const Value& record) {
    if (!record.is_object()) return false;
    if (!record.contains("usable")) return true;
    return static_cast<long long>(TVRecordNumber(record, "usable")) != 0;
}

const RegisterView<TVListCell> registeredTVListCell(TVListCell::kClassName);

}  // namespace

TVListCell::TVListCell() : TableViewCell(TableViewCellStyle::Default, kClassName) {}

void TVListCell::declareConnections(InterfaceConnections& c) {
    c.outlet("thumbnailImageView", thumbnailImageView);
    c.outlet("channelImageView", channelImageView);
    c.outlet("nameLabel", nameLabel);
    c.outlet("currentPlayLabel", currentPlayLabel);
}

void TVListCell::awakeFromNib() {
    auto selected = std::make_shared<View>(contentView()->bounds());
    auto fill = std::make_shared<Layer>();
    fill->setFrame({5, Device::currentDevice().systemVersionNumber() < 7 ? 5.0 : 5.5, 310, 70});
    fill->setBackgroundColor(Color::white(0.69));
    selected->layer()->addSublayer(fill);
    setSelectedBackgroundView(selected);
}

void TVListCell::setHighlightedAnimated(bool highlighted, bool animated) {
    TableViewCell::setHighlightedAnimated(highlighted, animated);
    if (channelImageView) channelImageView->setAlpha(highlighted ? 0.8 : 1.0);
}

void TVListCell::setTvStation(std::shared_ptr<TVStation> station) {
    tvStation_ = std::move(station);
    // A null station only clears the pointer; the labels and pictures keep their last content.
    if (!tvStation_) return;
    if (currentPlayLabel) currentPlayLabel->setText(tvStation_->onplay.value_or(""));
    if (nameLabel) nameLabel->setText(tvStation_->channelName.value_or(""));
    // Both branches set all three hidden flags, because a reused cell still has those of its last
    // station.
    auto picture = tvStation_->uuid ? Image::named(*tvStation_->uuid) : nullptr;
    if (picture) {
        if (channelImageView) channelImageView->setImage(picture), channelImageView->setHidden(false);
        if (thumbnailImageView) thumbnailImageView->setHidden(true);
        if (nameLabel) nameLabel->setHidden(true);
    } else {
        if (thumbnailImageView) {
            ImageLoader::setImageWithURLPlaceholderImage(thumbnailImageView, tvStation_->logo.value_or(""));
            thumbnailImageView->setHidden(false);
        }
        if (channelImageView) channelImageView->setHidden(true);
        if (nameLabel) nameLabel->setHidden(false);
    }
    // A line fetched 59 seconds ago is kept; at 60 seconds, or with no fetch time, a new request
    // starts.
    if (tvStation_->onPlayGotDate && Date::now() - *tvStation_->onPlayGotDate < kCacheSeconds) return;
    if (currentProgramOperation) currentProgramOperation->cancel();
    // The request holds the cell weakly, so an answer after the cell is gone does nothing.
    std::weak_ptr<TVListCell> weak = std::static_pointer_cast<TVListCell>(shared_from_this());
    currentProgramOperation = TVDataProvider::sharedInstance()->getCurrentProgramCompletionFailure(
        tvStation_->uuid.value_or(""),
        [weak](const Value& record) {
            if (auto self = weak.lock()) self->p_handleCurrentProgram(record);
        },
        [](const std::string&) {});
}

void TVListCell::p_handleCurrentProgram(const Value& record) {
    // An unusable record changes neither the text nor its time, so the next setTvStation asks
    // again.
    if (!usable(record)) return;
    // A start at 9:05 and the name News give "9:05 News".
    std::string line = p_getTimeString(record) + " " + p_getProgramName(record);
    if (currentPlayLabel) currentPlayLabel->setText(line);
    if (tvStation_) {
        tvStation_->onplay = line;
        tvStation_->onPlayGotDate = Date::now();
    }
}

std::string TVListCell::p_getTimeString(const Value& record) {
    if (!usable(record)) return "";
    return DateFormatter("H:mm").stringFromDate(Date::fromTimeIntervalSince1970(TVRecordNumber(record, "startTime")));
}

std::string TVListCell::p_getProgramName(const Value& record) {
    if (!usable(record)) return "";
    return TVRecordText(record, "programName").value_or("");
}
