#pragma once
// The identity-card photo upload, opened by the base screen or after the
// identity completion (with the name and number typed there); made with
// plain construction (no interface file). Three pictures (the card's front
// and back and a whole picture), each photographed or picked from the
// library, go with a signed policy to the photo-upload service; the
// service's text then shows on the result page. The pictures stay in memory
// only, and go once the service has taken them.
#include <array>
#include <memory>
#include <string>

#include "QuorinPlugIn/Account/RuvexIdcardCell.h"
#include "QuorinPlugIn/Account/RuvexIdcardWholeCell.h"
#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/TableView.h"

namespace platform {
class Button;
}

class RuvexIdcardController : public RuvexBaseViewController,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate,
                              public platform::ActionSheetDelegate,
                              public platform::ImagePickerControllerDelegate,
                              public RuvexIdcardCellDelegate,
                              public RuvexIdcardWholeCellDelegate {
public:
    static constexpr const char* kClassName = "RuvexIdcardController";
    static constexpr const char* kTitle = "上传证件";
    static constexpr const char* kNoCamera = "没有可用的相机";
    static constexpr const char* kNotAPhoto = "请选择照片";
    // The pictures' names in the upload, by index 1 to 3.
    static constexpr std::array<const char*, 3> kFileNames = {"businessPic.png", "identifyCorrectSide.png",
                                                              "dentifyOppositeSide.png"};
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;

    const std::string& name() const { return name_; }
    void setName(std::string value) { name_ = std::move(value); }
    const std::string& idno() const { return idno_; }
    void setIdno(std::string value) { idno_ = std::move(value); }
    const RuvexIdcardCellModel& idcardCellModel() const { return idcardCellModel_; }
    const std::shared_ptr<platform::Image>& IMGwhole() const { return IMGwhole_; }
    std::shared_ptr<platform::Button> uploadBtn();
    const std::shared_ptr<platform::TableView>& tableview() const { return tableview_; }
    // The index of the picture being taken: 1 front, 2 back, 3 whole.
    long pictureIndex() const { return index_; }
    // The compressed data kept for an index (empty when none).
    const platform::Bytes& pictureData(long index) const;

    void Endview();
    void updateCommitBtnColor();
    void button(platform::Control&);
    void startUpload();
    void processStatusCodeData(int status, const platform::Bytes& body);
    void back();
    void setupUIActionSheet();
    // Lower-case hex MD5 of the file, read in chunks of 256 bytes, or
    // kNoFileMD5 when it cannot be opened.
    static constexpr const char* kNoFileMD5 = "ERROR GETTING FILE MD5";
    static std::string fileMD5(const std::string& path);

    long numberOfSectionsInTableView(platform::TableView&) override { return 2; }
    long tableViewNumberOfRowsInSection(platform::TableView&, long) override { return 1; }
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                              const platform::IndexPath& path) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath& path) override;

    void idcardCellDidClickIDButton(RuvexIdcardCell&, long index) override;
    void idcardWholeCelldidClickIDButton(RuvexIdcardWholeCell&) override;
    void actionSheetClickedButtonAtIndex(platform::ActionSheet& sheet, long index) override;
    void imagePickerControllerDidFinishPickingMediaWithInfo(platform::ImagePickerController& picker,
                                                            const platform::ImagePickerMediaInfo& info) override;

private:
    bool hasAllPictures() const;
    void openPicker(platform::ImagePickerControllerSourceType source);
    void keepPicture(long index, const std::shared_ptr<platform::Image>& image);

    std::string name_, idno_;
    RuvexIdcardCellModel idcardCellModel_;
    std::shared_ptr<platform::Image> IMGwhole_;
    std::shared_ptr<platform::View> uploadContainer_;
    std::shared_ptr<platform::Button> uploadBtn_;
    std::shared_ptr<platform::TableView> tableview_;
    long index_ = 0;
    std::array<platform::Bytes, 3> data_;
};
