/*
 * Declares a page that is at once the delegate of its grid, of its server request and of its
 * background tap. Its list state forms a chain, from the database rows through the models to the
 * row count and the grid height, and setupDataArray renews the whole chain together. The notices
 * arrive separately, with the server's reply.
 */
#pragma once
// The add-module page behind the life tab's more tile: the modules hidden
// from the home grid in a grid of the same tiles. The plus icon puts one
// back, a drag reorders them, a tap opens the module; a tips text with the
// two icons explains the plus and minus.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "app/transport/PostCallBackDelegate.h"
#include "features/life-home/grid/SDAddItemGridView.h"
#include "features/life-home/home/LifeModuleRouting.h"
#include "features/life-home/home/Sqlite.h"
#include "platform/foundation/Value.h"
#include "platform/ui/GestureRecognizer.h"

namespace platform {
class AttributedString;
class Image;
class ImageView;
class Label;
class ScrollView;
}  // namespace platform

class ShenghuoAddItemViewController : public PelixBaseViewController,
                                      public SDAddGridViewDeleate,
                                      public PostCallBackDelegate,
                                      public platform::GestureRecognizerDelegate {
public:
    // LifeModuleRouting.cpp spells this name out in a constant of its own, so a change here needs
    // the same change there.
    static constexpr const char* kClassName = "ShenghuoAddItemViewController";
    static constexpr const char* kDiscountType = "3.13.1";
    const char* className() const override { return kClassName; }

    void viewDidLoad() override;
    void setupDataArray();
    // Needs tipsLabel_ to exist, because besides returning the text it sets the label's colour.
    platform::AttributedString getAttributedTipsStr();
    static std::shared_ptr<platform::Image> imageWithImageScaleToSize(const std::shared_ptr<platform::Image>& image,
                                                                      platform::Size size);
    void buttonTouchAndModuleName(const std::optional<std::string>& moduleId, const std::string& moduleName);
    void huoDong();

    bool respondsToSelectItemAtIndex() const override { return true; }
    void addGrideViewSelectItemAtIndex(SDAddItemGridView&, long index) override;
    // Reads the rows again but leaves the grid view and the tips in place, unlike the delete
    // callback, which rebuilds them.
    void addGrideViewDidChangeItems(SDAddItemGridView&) override { setupDataArray(); }
    void addGrideViewDeleteDidChangeItems(SDAddItemGridView&) override;

    bool respondsToCallBackStringErrorCode() const override { return true; }
    void callBackStringErrorCode(const platform::Value* reply, long code) override;
    bool gestureRecognizerShouldReceiveTouch(platform::GestureRecognizer&, const platform::Touch& touch) override;
    void backgroundTap() override;

    const std::vector<SDHomeGridItemModel>& dataArray() const { return dataArray_; }
    const LifeModuleRouting::Notices& noticeArray() const { return noticeArray_; }
    double itemSize() const { return itemSize_; }
    long rowNums() const { return rowNums_; }
    double gridHeight() const { return gridHeight_; }
    const std::shared_ptr<SDAddItemGridView>& mainView() const { return mainView_; }
    const std::shared_ptr<platform::ScrollView>& mScrollView() const { return mScrollView_; }
    const std::shared_ptr<platform::ImageView>& noneIconView() const { return noneIconView_; }
    const std::shared_ptr<platform::Label>& tipsLabel() const { return tipsLabel_; }

private:
    void initViews();
    void installGrid();
    void placeTips();

    Sqlite sqlite_;
    platform::Value sqliteArray_ = platform::Value::array();
    // Empty until a good reply comes in; a module opened before that gets an empty notice.
    LifeModuleRouting::Notices noticeArray_;
    // One model for each row of sqliteArray_, in the same order.
    std::vector<SDHomeGridItemModel> dataArray_;
    // In points. A gridHeight_ of 0 is also the sign for placeTips that no module is hidden.
    double itemSize_ = 0, gridHeight_ = 0;
    long rowNums_ = 0;
    std::shared_ptr<platform::ScrollView> mScrollView_;
    // Replaced on each installGrid, so a pointer taken from mainView() earlier may refer to a grid
    // no longer on the page.
    std::shared_ptr<SDAddItemGridView> mainView_;
    std::shared_ptr<platform::ImageView> noneIconView_;
    std::shared_ptr<platform::Label> tipsLabel_;
};
