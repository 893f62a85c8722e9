#pragma once
// One module tile: icon and name, a round "new" badge or a diagonal ribbon
// with the promotion text in the top-right corner, and in delete mode a grey
// veil with an action icon. It hands its gestures to its grid through blocks.
#include <functional>
#include <memory>

#include "features/life-home/grid/SDHomeGridItemModel.h"
#include "platform/ui/View.h"

class EMAsyncImageView;
class SDHomeGridViewListItemViewButton;
namespace platform {
class Button;
class Control;
class GestureRecognizer;
class Image;
class Label;
}  // namespace platform

class SDHomeGridViewListItemView : public platform::View {
public:
    using LongPressBlock = std::function<void(platform::GestureRecognizer&)>;
    using TileBlock = std::function<void(SDHomeGridViewListItemView&)>;

    // initWithFrame: (the tile's parts are made at that size).
    static std::shared_ptr<SDHomeGridViewListItemView> make(const platform::Rect& frame);
    explicit SDHomeGridViewListItemView(const platform::Rect& frame);
    ~SDHomeGridViewListItemView() override;
    const char* className() const override { return "SDHomeGridViewListItemView"; }

    void layoutSubviews() override;

    void setItemModel(const SDHomeGridItemModel& model);
    const SDHomeGridItemModel& itemModel() const { return itemModel_; }
    void setHidenIcon(bool hidden);
    bool hidenIcon() const { return hidenIcon_; }
    void setIconImage(std::shared_ptr<platform::Image> image);
    const std::shared_ptr<platform::Image>& iconImage() const { return iconImage_; }
    void setItemLongPressedOperationBlock(LongPressBlock b) { longPressed_ = std::move(b); }
    void setButtonClickedOperationBlock(TileBlock b) { buttonClicked_ = std::move(b); }
    void setIconViewClickedOperationBlock(TileBlock b) { iconClicked_ = std::move(b); }

    // The image of `frame`'s size filled with the colour.
    static std::shared_ptr<platform::Image> buttonImageFromColorFrame(const platform::Color& color,
                                                                     const platform::Rect& frame);
    static platform::Color accentColour();

    void itemLongPressed(platform::GestureRecognizer& recogniser);
    void buttonClicked(platform::Control&);
    void iconViewClicked(platform::Control&);

    const std::shared_ptr<SDHomeGridViewListItemViewButton>& button() const { return button_; }
    const std::shared_ptr<platform::Label>& activityLabel() const { return activityLabel_; }
    const std::shared_ptr<platform::Button>& newButton() const { return newButton_; }
    const std::shared_ptr<EMAsyncImageView>& imageview() const { return imageview_; }
    const std::shared_ptr<platform::View>& bacGreyView() const { return bacGreyView_; }
    const std::shared_ptr<platform::Button>& iconView() const { return iconView_; }

private:
    void initialization();

    SDHomeGridItemModel itemModel_;
    bool hidenIcon_ = false;
    std::shared_ptr<platform::Image> iconImage_;
    LongPressBlock longPressed_;
    TileBlock buttonClicked_, iconClicked_;
    std::shared_ptr<SDHomeGridViewListItemViewButton> button_;
    std::shared_ptr<platform::Label> activityLabel_;
    std::shared_ptr<platform::Button> newButton_;
    std::shared_ptr<EMAsyncImageView> imageview_;
    std::shared_ptr<platform::View> bacGreyView_;
    std::shared_ptr<platform::Button> iconView_;
};
