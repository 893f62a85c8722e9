#pragma once
// A home box as a two-by-two grid of four films under the box's icon and title.
#include <memory>
#include <optional>
#include <string>

#include "TelvixLibrary/models/BoxesModel.h"
#include "TelvixLibrary/screens/ImageCardView.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform

class HomeBoxDelegate {
public:
    virtual ~HomeBoxDelegate() = default;
    // The tapped film (none for a card without one), despite the name.
    virtual void didSelectHomeBox(const std::optional<VideosModel>& video) = 0;
};

class HomeBoxCell : public platform::TableViewCell, public ImageCardDelegate {
public:
    static constexpr const char* kClassName = "HomeBoxCell";
    static constexpr long kFirstCardTag = 100;

    static std::shared_ptr<HomeBoxCell> initWithStyleReuseIdentifier(platform::TableViewCellStyle style,
                                                                     const std::string& reuseIdentifier);
    using platform::TableViewCell::TableViewCell;
    const char* className() const override { return kClassName; }

    void setBoxes(const BoxesModel& box);
    // Never assigned here: the cell does not keep its box.
    const std::optional<BoxesModel>& boxes() const { return boxes_; }
    std::weak_ptr<HomeBoxDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<HomeBoxDelegate> d) { delegate_ = std::move(d); }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ImageView>& iconView() const { return imageView_; }
    std::shared_ptr<ImageCardView> cardView(int n) const { return cards_.at(std::size_t(n - 1)); }

    void didSelectImageCardVideo(ImageCardView& card, const std::optional<VideosModel>& video) override;

    // What both box cells start from: a white container of the given height
    // 5 points down the cell, its 40-point header, the icon, the title and
    // the rule under the header; the container is returned.
    struct Header {
        std::shared_ptr<platform::View> container, header;
        std::shared_ptr<platform::ImageView> icon;
        std::shared_ptr<platform::Label> title;
    };
    static Header buildBoxHeader(platform::View& cell, double containerHeight, const platform::Color& titleColor);
    static platform::Color grey242() { return platform::Color::rgb(242, 242, 242); }
    // The box's title and icon.
    static void fillHeader(const Header& header, const BoxesModel& box);

private:
    void initViews();

    Header header_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::ImageView> imageView_;
    std::vector<std::shared_ptr<ImageCardView>> cards_;
    std::optional<BoxesModel> boxes_;
    std::weak_ptr<HomeBoxDelegate> delegate_;
};
