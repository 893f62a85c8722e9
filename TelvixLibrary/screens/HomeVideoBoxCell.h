/*
 * Declares a table cell that stands between its film cards and a screen: it takes card taps as
 * their delegate and passes them to its own delegate. Cells come from the factory, since the
 * inherited constructors leave the card list and the header pointers empty. After that, setBoxes
 * can be called repeatedly on the same cell.
 */
#pragma once
// A home box as a row of three films under the box's icon and title, with
// a "更多>" button that asks for the whole category.
#include <memory>
#include <optional>
#include <string>

#include "TelvixLibrary/models/BoxesModel.h"
#include "TelvixLibrary/screens/HomeBoxCell.h"

namespace platform {
class Button;
class Control;
}  // namespace platform

class HomeVideoBoxDelegate {
public:
    virtual ~HomeVideoBoxDelegate() = default;
    // The film is empty when the tapped card shows none, so implementers check it first.
    virtual void didSelectHomeBox(const std::optional<VideosModel>& video) = 0;
    // The empty body makes this optional for a delegate that only wants film taps.
    virtual void moreButtonTag(const BoxesModel&) {}
};

class HomeVideoBoxCell : public platform::TableViewCell, public ImageCardDelegate {
public:
    static constexpr const char* kClassName = "HomeVideoBoxCell";
    static constexpr const char* kMoreTitle = "更多>";

    static std::shared_ptr<HomeVideoBoxCell> initWithStyleReuseIdentifier(platform::TableViewCellStyle style,
                                                                          const std::string& reuseIdentifier);
    using platform::TableViewCell::TableViewCell;
    const char* className() const override { return kClassName; }

    void setBoxes(const BoxesModel& box);
    const std::optional<BoxesModel>& boxes() const { return boxes_; }
    std::weak_ptr<HomeVideoBoxDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<HomeVideoBoxDelegate> d) { delegate_ = std::move(d); }
    void moreButtonClick(platform::Control&);

    const std::shared_ptr<platform::Label>& titleLabel() const { return header_.title; }
    const std::shared_ptr<platform::View>& containerView() const { return header_.container; }
    // Counts from 1 to 3; at() throws std::out_of_range for other numbers, 0 included, as 0 - 1
    // becomes a huge index.
    std::shared_ptr<ImageCardView> cardView(int n) const { return cards_.at(std::size_t(n - 1)); }

    void didSelectImageCardVideo(ImageCardView& card, const std::optional<VideosModel>& video) override;

private:
    void initViews();

    HomeBoxCell::Header header_;
    std::vector<std::shared_ptr<ImageCardView>> cards_;
    // A copy of the last box set, empty until then; moreButtonClick hands it out.
    std::optional<BoxesModel> boxes_;
    std::weak_ptr<HomeVideoBoxDelegate> delegate_;
};
