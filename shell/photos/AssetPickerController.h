#pragma once
// The asset picker: the saved-photos album of the phone's library as a grid
// of thumbnails; a tap chooses or unchooses a photo (each cell is labelled
// "照片N" from 1, so it can be tapped by name), at most a set number are
// chosen, videos are left out unless asked for. "完成" hands the chosen
// assets, in the order chosen, to the delegate after the picker has left.
// An album without photos says so in place of an empty grid.
#include <memory>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "platform/ui/CollectionView.h"

namespace platform {
class ALAsset;
class Label;
}

class AssetPickerController;

class AssetPickerControllerDelegate {
public:
    virtual ~AssetPickerControllerDelegate() = default;
    virtual void assetPickerControllerDidFinishPickingAssets(
        AssetPickerController& picker, const std::vector<std::shared_ptr<platform::ALAsset>>& assets) = 0;
    virtual void assetPickerControllerDidCancel(AssetPickerController&) {}
};

class AssetPickerController : public PelixBaseViewController,
                              public platform::CollectionViewDataSource,
                              public platform::CollectionViewDelegateFlowLayout {
public:
    static constexpr const char* kClassName = "AssetPickerController";
    const char* className() const override { return kClassName; }

    // The marks of chosen and not chosen cells, for every picker.
    static void setSelectionImageNames(std::string chosen, std::string notChosen);

    void setMaximumNumberOfSelection(std::size_t n) { maximum_ = n; }
    std::size_t maximumNumberOfSelection() const { return maximum_; }
    void setShowsVideos(bool shows) { showsVideos_ = shows; }
    void setDelegate(std::weak_ptr<AssetPickerControllerDelegate> d) { delegate_ = std::move(d); }

    ~AssetPickerController() override;
    void viewDidLoad() override;
    void leftButtonTouch(platform::Control& sender) override;
    void rightButtonTouch(platform::Control& sender) override;

    const std::vector<std::shared_ptr<platform::ALAsset>>& assets() const { return assets_; }
    const std::vector<std::size_t>& chosen() const { return chosen_; }

    long collectionViewNumberOfItemsInSection(platform::CollectionView&, long) override { return long(assets_.size()); }
    platform::CollectionViewCellPtr collectionViewCellForItemAtIndexPath(platform::CollectionView& view,
                                                                        const platform::IndexPath& path) override;
    void collectionViewDidSelectItemAtIndexPath(platform::CollectionView& view, const platform::IndexPath& path) override;

private:
    void updateDoneTitle();
    void loadAssets();
    void showAssets();

    std::size_t maximum_ = 10;
    bool showsVideos_ = false;
    std::weak_ptr<AssetPickerControllerDelegate> delegate_;
    std::vector<std::shared_ptr<platform::ALAsset>> assets_;
    std::vector<std::size_t> chosen_;
    std::shared_ptr<platform::CollectionView> grid_;
    std::shared_ptr<platform::Label> empty_;
};
