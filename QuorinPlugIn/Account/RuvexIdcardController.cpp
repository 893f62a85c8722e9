#include "QuorinPlugIn/Account/RuvexIdcardController.h"

#include "QuorinPlugIn/Account/RuvexIdcardResultController.h"
#include "QuorinPlugIn/base/BaseNavView.h"
#include "QuorinPlugIn/base/PayLook.h"
#include "QuorinPlugIn/base/PickedPhotoFormat.h"
#include "QuorinPlugIn/base/PopLoadingDialog.h"
#include "QuorinPlugIn/core/RuvexNSMutableURLRequestTool.h"
#include "QuorinPlugIn/core/Session.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

#include <fstream>

void RuvexIdcardController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    if (Session::Instance()->userUpdateFlage != "1") RemoveStaleNavViews();
    CreatePayNavWithTitle(kTitle);
    view()->setBackgroundColor(platform::Color::rgb(245, 245, 245));
    const auto screen = platform::Screen::mainScreen().bounds();
    tableview_ = std::make_shared<platform::TableView>(platform::Rect{0, 0, screen.width(), screen.height() - 64},
                                                       platform::TableViewStyle::Plain);
    tableview_->setBackgroundColor(platform::Color::clear());
    tableview_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    auto self = sharedAs<RuvexIdcardController>();
    tableview_->setDataSource(std::weak_ptr<platform::TableViewDataSource>(self));
    tableview_->setDelegate(std::weak_ptr<platform::TableViewDelegate>(self));
    view()->addSubview(tableview_);
    Endview();
    ReplaceLeftTarget(&RuvexIdcardController::back);
}

std::shared_ptr<platform::Button> RuvexIdcardController::uploadBtn() {
    if (uploadBtn_) return uploadBtn_;
    const double width = PayLook::screenWidth();
    uploadBtn_ = std::make_shared<platform::Button>(platform::Rect{15, 10, width - 30, 45});
    uploadBtn_->layer()->setCornerRadius(4);
    uploadBtn_->setBackgroundColor(PayLook::kBlue);
    uploadBtn_->addTargetActionForControlEvents(std::weak_ptr<RuvexIdcardController>(sharedAs<RuvexIdcardController>()),
                                                &RuvexIdcardController::button, platform::ControlEventTouchUpInside);
    uploadContainer_ = std::make_shared<platform::View>(platform::Rect{0, 0, width, uploadBtn_->frame().maxY() + 10});
    uploadContainer_->addSubview(uploadBtn_);
    if (tableview_) tableview_->setTableFooterView(uploadContainer_);
    return uploadBtn_;
}

const platform::Bytes& RuvexIdcardController::pictureData(long index) const {
    static const platform::Bytes none;
    return index >= 1 && index <= 3 ? data_[std::size_t(index - 1)] : none;
}

void RuvexIdcardController::Endview() {
    uploadBtn()->setTitleForState("提交");
    updateCommitBtnColor();
}

bool RuvexIdcardController::hasAllPictures() const {
    return idcardCellModel_.IMGpositive && idcardCellModel_.IMGreverse && IMGwhole_;
}

void RuvexIdcardController::updateCommitBtnColor() {
    const bool ready = hasAllPictures();
    uploadBtn()->setEnabled(ready);
    uploadBtn()->setBackgroundColor(ready ? PayLook::kBlue : PayLook::kGrey);
}

platform::TableViewCellPtr RuvexIdcardController::tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                                                  const platform::IndexPath& path) {
    auto self = sharedAs<RuvexIdcardController>();
    if (path.section == 0) {
        auto cell = RuvexIdcardCell::tableVieCellWithModelTableView(idcardCellModel_, table);
        cell->setDelegate(std::weak_ptr<RuvexIdcardCellDelegate>(self));
        return cell;
    }
    auto cell = RuvexIdcardWholeCell::tableVieCellWithModelTableView(IMGwhole_, table);
    cell->setDelegate(std::weak_ptr<RuvexIdcardWholeCellDelegate>(self));
    return cell;
}

double RuvexIdcardController::tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath& path) {
    return PayLook::screenWidth() * (path.section == 0 ? 255 : 240) / 375;
}

void RuvexIdcardController::idcardCellDidClickIDButton(RuvexIdcardCell&, long index) {
    if (index != 1 && index != 2) return;
    index_ = index;
    setupUIActionSheet();
}

void RuvexIdcardController::idcardWholeCelldidClickIDButton(RuvexIdcardWholeCell&) {
    index_ = 3;
    setupUIActionSheet();
}

void RuvexIdcardController::setupUIActionSheet() {
    auto sheet = std::make_shared<platform::ActionSheet>(
        "", std::weak_ptr<platform::ActionSheetDelegate>(sharedAs<RuvexIdcardController>()), std::string("取消"),
        std::nullopt, std::vector<std::string>{"拍照", "相册"});
    sheet->showInView(view());
}

void RuvexIdcardController::actionSheetClickedButtonAtIndex(platform::ActionSheet&, long index) {
    using Source = platform::ImagePickerControllerSourceType;
    if (index == 0) {
        if (platform::ImagePickerController::isSourceTypeAvailable(Source::Camera)) {
            openPicker(Source::Camera);
        } else {
            std::make_shared<platform::AlertView>(kNoCamera, "", std::weak_ptr<platform::AlertViewDelegate>(),
                                                  std::string("取消"))
                ->show();
        }
    } else if (index == 1) {
        openPicker(Source::PhotoLibrary);
    }
}

void RuvexIdcardController::openPicker(platform::ImagePickerControllerSourceType source) {
    auto picker = std::make_shared<platform::ImagePickerController>();
    picker->setSourceType(source);
    picker->setAllowsEditing(true);
    picker->setDelegate(std::weak_ptr<platform::ImagePickerControllerDelegate>(sharedAs<RuvexIdcardController>()));
    presentViewControllerAnimatedCompletion(picker, true);
}

void RuvexIdcardController::imagePickerControllerDidFinishPickingMediaWithInfo(platform::ImagePickerController& picker,
                                                                              const platform::ImagePickerMediaInfo& info) {
    picker.dismissViewControllerAnimatedCompletion(true);
    if (info.mediaType != platform::ImagePickerMediaTypeImage) {
        showNotice("", kNotAPhoto);
        return;
    }
    auto image = picker.allowsEditing() && info.editedImage ? info.editedImage : info.originalImage;
    if (!image) return;
    const long index = index_;
    std::weak_ptr<RuvexIdcardController> weak = sharedAs<RuvexIdcardController>();
    PickedPhotoFormat::decideFromCameraCompletion(
        info, picker.sourceType() == platform::ImagePickerControllerSourceType::Camera,
        [weak, index, image](PickedPhotoFormat::Verdict verdict) {
            auto screen = weak.lock();
            if (!screen) return;
            if (verdict == PickedPhotoFormat::Refused) showNotice("", PickedPhotoFormat::kWrongFormat);
            else if (verdict == PickedPhotoFormat::Accepted) screen->keepPicture(index, image);
        });
}

void RuvexIdcardController::keepPicture(long index, const std::shared_ptr<platform::Image>& image) {
    if (index < 1 || index > 3) return;
    // Kept in memory only: the pictures show an identity card.
    data_[std::size_t(index - 1)] = RuvexNSMutableURLRequestTool::processPictureSizeWithimage(*image);
    if (index == 1) idcardCellModel_.IMGpositive = image;
    else if (index == 2) idcardCellModel_.IMGreverse = image;
    else IMGwhole_ = image;
    tableview_->reloadData();
    updateCommitBtnColor();
}

void RuvexIdcardController::button(platform::Control&) {
    if (!hasAllPictures()) return;
    PopLoadingDialog::show();
    // The loading window draws before the pictures are put together.
    std::weak_ptr<RuvexIdcardController> weak = sharedAs<RuvexIdcardController>();
    platform::Dispatch::main().async([weak] {
        if (auto screen = weak.lock()) screen->startUpload();
    });
}

void RuvexIdcardController::startUpload() {
    std::vector<std::shared_ptr<RuvexPicDataModel>> pictures;
    for (std::size_t i = 0; i < data_.size(); ++i)
        pictures.push_back(RuvexPicDataModel::picDataModelWithPicDataFilename(data_[i], kFileNames[i]));
    std::weak_ptr<RuvexIdcardController> weak = sharedAs<RuvexIdcardController>();
    RuvexNSMutableURLRequestTool::startUploadWithPolicyPicturesCompletion(
        RuvexNSMutableURLRequestTool::identityCardPolicy(pictures.size(), idno_, name_), pictures,
        [weak](int status, const platform::Bytes& body) {
            if (auto screen = weak.lock()) screen->processStatusCodeData(status, body);
        });
}

void RuvexIdcardController::processStatusCodeData(int status, const platform::Bytes& body) {
    auto outcome = RuvexNSMutableURLRequestTool::uploadOutcomeWithStatusCodeData(status, body);
    if (!outcome.accepted) {
        // The pictures stay for another attempt.
        showNotice(RuvexNSMutableURLRequestTool::kUploadFailedTitle, outcome.message);
        return;
    }
    // Taken by the service: nothing of them stays here.
    data_ = {};
    idcardCellModel_ = {};
    IMGwhole_.reset();
    tableview_->reloadData();
    updateCommitBtnColor();
    auto result = std::make_shared<RuvexIdcardResultController>();
    result->setText(outcome.message);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(result, true);
}

void RuvexIdcardController::back() {
    if (Session::Instance()->userUpdateFlage == "1") {
        RemoveCommonNav();
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    } else {
        ruvexWalletBackToMainVC();
    }
}

namespace {
const platform::RegisterViewController<RuvexIdcardController> registeredRuvexIdcardController(
    RuvexIdcardController::kClassName);
}

std::string RuvexIdcardController::fileMD5(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return kNoFileMD5;
    platform::Digest digest(platform::DigestAlgorithm::MD5);
    char chunk[256];
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0)
        digest.update(platform::ByteView(reinterpret_cast<const std::uint8_t*>(chunk), std::size_t(file.gcount())));
    if (file.bad()) return kNoFileMD5;
    return platform::Hex::encode(digest.finish());
}
