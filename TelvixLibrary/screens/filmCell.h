/*
 * Declares the film row and the delegate that hears of its taps: the cell is itself the delegate
 * of its cards, and hands on what they report.
 */
#pragma once
// A row of the film list: three film cards side by side, 230 high; a row of
// fewer films hides the cards it does not need.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TelvixLibrary/screens/ImageCardView.h"
#include "platform/ui/TableViewCell.h"

class filmCellDelegate {
public:
    virtual ~filmCellDelegate() = default;
    // The film comes as the card gave it and may be empty, so check it before use.
    virtual void didSelectHomeBox(const std::optional<VideosModel>& video) = 0;
};

class filmCell : public platform::TableViewCell, public ImageCardDelegate {
public:
    static constexpr const char* kClassName = "filmCell";
    static constexpr double kCardHeight = 230;

    // Use this and not the constructor, which leaves cards_ empty: setVideos would then do nothing
    // and cardView would throw.
    static std::shared_ptr<filmCell> initWithStyleReuseIdentifier(platform::TableViewCellStyle style,
                                                                  const std::string& reuseIdentifier);
    using platform::TableViewCell::TableViewCell;
    const char* className() const override { return kClassName; }

    void setVideos(const std::vector<VideosModel>& videos);
    // Counts from 1: cardView(1) is cards_[0]. Outside 1 to 3, at() throws std::out_of_range; 0
    // becomes a huge index and throws too.
    std::shared_ptr<ImageCardView> cardView(int n) const { return cards_.at(std::size_t(n - 1)); }
    std::weak_ptr<filmCellDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<filmCellDelegate> d) { delegate_ = std::move(d); }

    void didSelectImageCardVideo(ImageCardView& card, const std::optional<VideosModel>& video) override;

private:
    std::vector<std::shared_ptr<ImageCardView>> cards_;
    // Weak, so the cell does not keep its delegate alive; once that is gone, taps are dropped.
    std::weak_ptr<filmCellDelegate> delegate_;
};
