#pragma once
// One photo of the album list: thumbnail, name and date-and-size line, and
// either the expand button (normal mode) or the choice mark (select mode).
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class EMAsyncImageView;
namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform

class GalleryTableCell : public platform::TableViewCell {
public:
    static constexpr const char* kIdentifier = "photo_cell_identifiter";
    explicit GalleryTableCell(const std::string& identifier = kIdentifier);
    const char* className() const override { return "GalleryTableCell"; }

    void setIsSelectMode(bool selectMode);
    bool isSelectMode() const { return isSelectMode_; }
    void switchMode() {}
    void layoutSubviews() override;

    // A plain button 50 high, as wide as the title at size 12 plus 20, its
    // image above its title, both centred.
    static std::shared_ptr<platform::Button> handleButton(const std::string& title, const std::string& image);

    std::shared_ptr<platform::View> contentGroup;
    std::shared_ptr<EMAsyncImageView> thumbImageView;
    std::shared_ptr<platform::Label> nameLabel, infoLabel;
    std::shared_ptr<platform::Button> expandButton;
    std::shared_ptr<platform::ImageView> expandImageView;
    std::shared_ptr<platform::View> line;
    std::shared_ptr<platform::ImageView> selectIconView;

protected:
    // The centre line of the photo group: the middle of a plain row.
    virtual double groupCentreY() const;

private:
    bool isSelectMode_ = false;
};
