#pragma once
// The expanded album row: the photo's line above, and below it the download
// (tag 1) and delete (tag 3) buttons.
#include "space/GalleryTableCell.h"

class GalleryHandleCell : public GalleryTableCell {
public:
    static constexpr const char* kIdentifier = "handle_cell_identifiter";
    GalleryHandleCell();
    const char* className() const override { return "GalleryHandleCell"; }
    void layoutSubviews() override;

    std::shared_ptr<platform::View> expandView;
    std::shared_ptr<platform::Button> downloadButton, deleteButton;

protected:
    double groupCentreY() const override { return 30; }
};
