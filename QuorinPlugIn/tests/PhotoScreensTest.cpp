#include <filesystem>

#include "PlugInTestKit.h"
#include "QuorinPlugIn/Account/HWComposePhotosView.h"
#include "QuorinPlugIn/Account/RuvexFeedbackViewController.h"
#include "QuorinPlugIn/Account/RuvexIdcardController.h"
#include "QuorinPlugIn/Account/RuvexIdcardResultController.h"
#include "QuorinPlugIn/base/BaseNavView.h"
#include "QuorinPlugIn/base/HWPlaceholderTextView.h"
#include "QuorinPlugIn/base/PickedPhotoFormat.h"
#include "QuorinPlugIn/base/PopLoadingDialog.h"
#include "QuorinPlugIn/core/RuvexNSMutableURLRequestTool.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"
#include "platform/device/photos/ALAssetsLibrary.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Text.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/Label.h"

using platform::ImagePickerController;
using platform::ImagePickerResult;
using Tool = RuvexNSMutableURLRequestTool;

namespace {

// The shade is the red component, so different shades give different pictures. Tests follow a
// picture through the screens by its pointer and compare encoded bytes where a replacement must
// show.
std::shared_ptr<platform::Image> picture(double shade) {
    return platform::Image::imageWithColor(platform::Color(shade, 0.4, 0.6, 1), {60, 40});
}

// A photo of the library, in the form the album keeps.
std::string libraryPhoto(const std::string& ext) {
    auto image = picture(0.5);
    // Any ext other than PNG or JPG takes the last branch, a GIF signature without a drawable
    // image, which is enough where the format is to be refused.
    const platform::Bytes data = ext == "PNG" ? image->pngData() : ext == "JPG" ? image->jpegData(0.8)
                                                                             : platform::toBytes("GIF89a\x01\x00\x01\x00");
    // A failed save gives an empty URL here rather than a test failure.
    return platform::ALAssetsLibrary::saveToAlbum(data, ext, platform::ALAssetTypePhoto).value_or("");
}

}  // namespace

// Common ground of both screens' tests: the plug-in entered from the host, a picker with no
// answers left over, a camera, and one JPEG in the library.
class PhotoScreensTest : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        enterAsHost(true);
        ImagePickerController::reset();
        // The setting lives in the shared store and a test may switch the camera off, so it is set
        // again for each test.
        platform::Settings::shared().set("device.camera_available", true);
        jpegURL_ = libraryPhoto("JPG");
    }
    void TearDown() override {
        ImagePickerController::reset();
        server_->setUploadReply(std::nullopt);
        PlugInTest::TearDown();
    }
    // Taps the way in the action sheet with the picker's answer set.
    void choose(const std::string& way, ImagePickerResult result) {
        // The answer must be in place before the tap below, since that tap is what leads to the
        // picker.
        ImagePickerController::setNextResult(std::move(result));
        // The sheet comes up some time after the slot is tapped, hence the wait. A failed ASSERT
        // leaves this helper alone; the calling test goes on.
        ASSERT_TRUE(await([] { return !platform::ActionSheet::visibleSheets().empty(); }));
        ASSERT_TRUE(driver.tapText(way));
    }
    // No picker among the screens presented over the window's root.
    bool pickerGone() const {
        // Waits combine this with the expected result, so that the next tap does not meet a picker
        // still on its way out.
        for (auto vc = window->rootViewController(); vc; vc = vc->presentedViewController())
            if (std::dynamic_pointer_cast<ImagePickerController>(vc)) return false;
        return true;
    }
    // Album URL of the JPEG saved in SetUp, handed over as the source of picked pictures. The
    // image beside it is a separate picture().
    std::string jpegURL_;
};

// ---- identity-card pictures ----

class IdcardUploadTest : public PhotoScreensTest {
protected:
    // The flag decides two things in these tests: "1" puts the identity into the policy and makes
    // Back pop one screen, while "0" makes Back leave the plug-in. It is set before the screen
    // exists.
    void open(const std::string& flag) {
        session_->userUpdateFlage = flag;
        session_->strSessionID = "S-77";
        screen_ = std::make_shared<RuvexIdcardController>();
        screen_->setName("张三");
        screen_->setIdno("11010119900101123X");
        nav->pushViewControllerAnimated(screen_, false);
        driver.settle();
    }
    // Slots count from 1: 1 and 2 are the two buttons of the first cell, 3 is the button of the
    // second. Call it after open(), as the cells are used without a null check.
    std::shared_ptr<platform::Button> slot(long index) {
        auto front = screen_->tableview()->cellForRowAtIndexPath({0, 0});
        auto whole = screen_->tableview()->cellForRowAtIndexPath({1, 0});
        if (index == 3) return std::dynamic_pointer_cast<RuvexIdcardWholeCell>(whole)->wholeBtn();
        auto cell = std::dynamic_pointer_cast<RuvexIdcardCell>(front);
        return index == 1 ? cell->frontIDButton() : cell->blackIDbutton();
    }
    // Picks a library photo (or a camera shot) for the slot and waits until the screen keeps it.
    void pick(long index, std::shared_ptr<platform::Image> image, bool camera = false) {
        ASSERT_TRUE(driver.tap(slot(index)));
        // A camera shot has no library entry, so it comes without a URL.
        choose(camera ? "拍照" : "相册", ImagePickerResult::image(image, camera ? std::nullopt : std::optional(jpegURL_)));
        // Compares pointers, so pass a new image for each pick; one the slot already holds would
        // satisfy the first half at once.
        ASSERT_TRUE(await([&] { return kept(index) == image && pickerGone(); }));
    }
    // Slots 1 and 2 are kept in the cell model, slot 3 on the controller itself.
    std::shared_ptr<platform::Image> kept(long index) const {
        return index == 1 ? screen_->idcardCellModel().IMGpositive
                          : index == 2 ? screen_->idcardCellModel().IMGreverse : screen_->IMGwhole();
    }
    void fillAll() {
        // Shades 0.1, 0.2 and 0.3 keep the three pictures distinct.
        for (long i = 1; i <= 3; ++i) pick(i, picture(0.1 * double(i)));
    }
    std::shared_ptr<RuvexIdcardController> screen_;
};

TEST_F(IdcardUploadTest, SubmitWaitsForAllThreeAndEachPictureTravelsWithThePolicy) {
    open("1");
    EXPECT_EQ(screen_->viewBaseNav()->lblTitle()->text(), RuvexIdcardController::kTitle);
    auto first = picture(0.9);
    pick(1, first);
    pick(2, picture(0.2));
    EXPECT_FALSE(screen_->uploadBtn()->isEnabled());
    // With two pictures of three the tap must start nothing, so no loading window may appear.
    driver.tap(screen_->uploadBtn());
    driver.settle();
    EXPECT_FALSE(PopLoadingDialog::isVisible());

    // A second front picture replaces the first; the whole picture is a camera shot, allowed to be edited.
    const platform::Bytes before = screen_->pictureData(1);
    auto second = picture(0.3);
    pick(1, second);
    EXPECT_NE(screen_->pictureData(1), before);
    pick(3, picture(0.7), true);
    const auto shown = ImagePickerController::presentations();
    // Front, back, front again and whole make four presentations, counted from the reset in SetUp;
    // index 3 is therefore the camera shot.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_TRUE(shown[3].allowsEditing);
    EXPECT_EQ(shown[3].sourceType, platform::ImagePickerControllerSourceType::Camera);
    ASSERT_TRUE(screen_->uploadBtn()->isEnabled());
    EXPECT_EQ(slot(1)->imageForState(platform::ControlStateNormal), second);

    // Copied before the send, because the screen drops its pictures once the service has accepted
    // them.
    const platform::Bytes sentFront = screen_->pictureData(1);
    ASSERT_TRUE(driver.tap(screen_->uploadBtn()));
    ASSERT_TRUE(await([&] { return top<RuvexIdcardResultController>() != nullptr; }));
    auto result = top<RuvexIdcardResultController>();
    EXPECT_EQ(result->textLabel()->text(), "照片已上传，我们将尽快为您审核");
    EXPECT_FALSE(PopLoadingDialog::isVisible());
    ASSERT_EQ(server_->uploads().size(), 1u);
    const auto upload = server_->uploads()[0];
    EXPECT_EQ(upload.refusal, "");
    // Names are compared exactly and in sending order. The first goes with slot 1's picture, as
    // the check on files[0] shows.
    EXPECT_EQ(upload.filenames, (std::vector<std::string>{"businessPic.png", "identifyCorrectSide.png", "dentifyOppositeSide.png"}));
    // The blank line that opens the next picture's parts stays with the file before it.
    EXPECT_EQ(upload.files[0], platform::toString(sentFront) + "\r\n");
    EXPECT_EQ(upload.policies.size(), 3u);
    const auto& policy = upload.policyJson[0];
    // The count covers the whole submission, though each picture has a policy of its own.
    EXPECT_EQ(policy["ext-PIC_NUM"], "3");
    EXPECT_EQ(policy["ext-RST_AUTH_ID"], "1");
    EXPECT_EQ(policy["ext-ID_NO"], "11010119900101123X");
    EXPECT_EQ(policy["ext-CUS_NM"], "张三");
    EXPECT_EQ(policy["ext-session_id"], "S-77");
    // Taken by the service: the pictures are gone from memory, and none was ever written out.
    EXPECT_TRUE(screen_->pictureData(1).empty());
    EXPECT_FALSE(screen_->idcardCellModel().IMGpositive);
    EXPECT_FALSE(std::filesystem::exists(platform::Files::documentsDir() / "businessPic.png"));
}

TEST_F(IdcardUploadTest, RefusedPicksAndUploadsSayWhyAndKeepThePictures) {
    open("");
    // Not a picture, not JPEG or PNG, no camera.
    ASSERT_TRUE(driver.tap(slot(1)));
    // The image and its JPEG URL would pass; the media type alone brings the refusal.
    auto movie = ImagePickerResult::image(picture(0.1), jpegURL_);
    movie.info.mediaType = platform::ImagePickerMediaTypeMovie;
    choose("相册", movie);
    ASSERT_TRUE(await([&] { return alertShows(RuvexIdcardController::kNotAPhoto) && pickerGone(); }));
    topAlert()->dismissWithClickedButtonIndexAnimated(0, false);
    ASSERT_TRUE(driver.tap(slot(2)));
    // The image handed over is an ordinary one, so the refusal comes from the library entry its
    // URL names.
    choose("相册", ImagePickerResult::image(picture(0.1), libraryPhoto("GIF")));
    ASSERT_TRUE(await([&] { return alertShows(PickedPhotoFormat::kWrongFormat) && pickerGone(); }));
    topAlert()->dismissWithClickedButtonIndexAnimated(0, false);
    EXPECT_FALSE(screen_->idcardCellModel().IMGreverse);
    platform::Settings::shared().set("device.camera_available", false);
    ASSERT_TRUE(driver.tap(slot(3)));
    // choose() is not used here: no picker is expected, and an answer set for it would wait for
    // the next pick.
    ASSERT_TRUE(await([] { return !platform::ActionSheet::visibleSheets().empty(); }));
    ASSERT_TRUE(driver.tapText("拍照"));
    ASSERT_TRUE(await([] { return topAlert() && topAlert()->title() == RuvexIdcardController::kNoCamera; }));
    topAlert()->dismissWithClickedButtonIndexAnimated(0, false);
    platform::Settings::shared().set("device.camera_available", true);

    libraryPhoto("PNG");
    fillAll();
    struct Case {
        int status;
        std::string body;
        std::string message;
    };
    // A message from the service is shown as it came. An empty body, a reply without a message and
    // an HTTP error with HTML all fall back to the fixed text.
    for (const Case& c : {Case{200, R"({"msg_cd":"UPL00009","msg_inf":"照片不清晰，请重新拍摄"})", "照片不清晰，请重新拍摄"},
                          Case{200, "", Tool::kUploadFailedText}, Case{200, R"({"msg_cd":"0"})", Tool::kUploadFailedText},
                          Case{502, "<html>bad gateway</html>", Tool::kUploadFailedText}}) {
        server_->setUploadReply(sandbox::UploadReply{c.status, c.body});
        ASSERT_TRUE(driver.tap(screen_->uploadBtn()));
        ASSERT_TRUE(await([&] { return alertShows(c.message); })) << c.status << " " << c.body;
        EXPECT_EQ(topAlert()->title(), Tool::kUploadFailedTitle);
        // The last three cases expect the same text, so an alert left standing would satisfy the
        // next wait before its upload was answered.
        topAlert()->dismissWithClickedButtonIndexAnimated(0, false);
        EXPECT_EQ(top<RuvexIdcardController>(), screen_);
        EXPECT_TRUE(screen_->uploadBtn()->isEnabled());
        // The pictures survive each refusal, which is why one fillAll() serves all four uploads.
        EXPECT_FALSE(screen_->pictureData(3).empty());
    }
    // Without the identity update the policy names no one.
    const auto policy = server_->uploads().back().policyJson[0];
    for (const char* key : {"ext-RST_AUTH_ID", "ext-ID_NO", "ext-CUS_NM"}) EXPECT_FALSE(policy.contains(key)) << key;
}

TEST_F(IdcardUploadTest, BackReturnsToTheIdentityCompletionOrLeavesThePlugIn) {
    auto completion = std::make_shared<platform::ViewController>();
    nav->pushViewControllerAnimated(completion, false);
    open("1");
    ASSERT_TRUE(driver.tap(screen_->viewBaseNav()->btnBack()));
    ASSERT_TRUE(await([&] { return nav->topViewController() == completion; }));

    open("0");
    ASSERT_TRUE(driver.tap(screen_->viewBaseNav()->btnBack()));
    // This screen was pushed over the completion screen, so reaching payer_ means that both have
    // gone.
    ASSERT_TRUE(await([&] { return nav->topViewController() == payer_; }));
    // Exactly one result: going back with "1" reported nothing to the host.
    EXPECT_EQ(payer_->results.size(), 1u);
}

// ---- feedback ----

class FeedbackTest : public PhotoScreensTest {
protected:
    // The order and mobile numbers set here come back in the requests checked below. A screenshot,
    // when given, becomes the grid's first photo.
    void open(std::shared_ptr<platform::Image> screenshot) {
        session_->strOrderNO = "ORD-9";
        session_->strMobileNo = "13800138000";
        form_ = std::make_shared<RuvexFeedbackViewController>();
        form_->setImage(std::move(screenshot));
        presentPlugInScreen(form_);
    }
    void addLibraryPhoto(const std::string& url) {
        // Waits for one more photo than before, so the grid must hold fewer than eight: at eight
        // the add button is hidden.
        const std::size_t before = form_->composePhotosView()->photoViews().size();
        ImagePickerController::setNextResult(ImagePickerResult::image(picture(0.2), url));
        ASSERT_TRUE(driver.tap(form_->composePhotosView()->addPhotoButton()));
        ASSERT_TRUE(await([&] { return form_->composePhotosView()->photoViews().size() == before + 1 && pickerGone(); }));
    }
    void submit() { ASSERT_TRUE(driver.tap(form_->viewBaseNav()->btnRight())); }
    bool closed() const { return !payer_->presentedViewController() && !nav->presentedViewController(); }
    std::shared_ptr<RuvexFeedbackViewController> form_;
};

TEST_F(FeedbackTest, TheTextStopsAt240AndReturnOnlyClosesTheKeyboard) {
    open(nullptr);
    EXPECT_EQ(form_->viewBaseNav()->lblTitle()->text(), "反馈");
    EXPECT_EQ(form_->viewBaseNav()->btnRight()->titleForState(platform::ControlStateNormal), "提交");
    submit();
    ASSERT_TRUE(await([] { return toastShows(RuvexFeedbackViewController::kEmptyText); }));
    // An empty text is turned away on the screen, before anything is sent.
    EXPECT_TRUE(server_->received().empty());

    auto text = form_->textView();
    if (!text->isFirstResponder()) {
        ASSERT_TRUE(driver.tap(text));
    }
    // 238 letters and one Chinese character make 239 UTF-16 units, so the counter shows 240 - 239
    // = 1.
    text->setText(std::string(238, 'a'));
    ASSERT_TRUE(driver.type("啊"));
    EXPECT_EQ(form_->textCountLabel()->text(), "1");
    ASSERT_TRUE(driver.paste("xyz"));  // accepted whole below 240
    // The text stood at 239, still below the limit, so all three letters go in: 239 + 3 = 242. The
    // counter stops at 0 instead of showing -2.
    EXPECT_EQ(platform::Text::utf16Length(text->text()), 242u);
    EXPECT_EQ(form_->textCountLabel()->text(), "0");
    // Now the text is past the limit, and a single letter is refused.
    ASSERT_TRUE(driver.type("b"));
    EXPECT_EQ(platform::Text::utf16Length(text->text()), 242u);
    ASSERT_TRUE(driver.pressReturn());
    EXPECT_EQ(text->text().find('\n'), std::string::npos);
    EXPECT_FALSE(text->isFirstResponder());
}

TEST_F(FeedbackTest, EightPhotosHideTheAddButtonAndADeletionFreesItsTile) {
    auto screenshot = picture(0.8);
    open(screenshot);
    auto grid = form_->composePhotosView();
    ASSERT_EQ(grid->photoViews().size(), 1u);
    EXPECT_EQ(grid->photoViews()[0]->image(), screenshot);
    EXPECT_EQ(grid->subviews().front(), grid->addPhotoButton());
    // A GIF is refused and the picker goes.
    ImagePickerController::setNextResult(ImagePickerResult::image(picture(0.2), libraryPhoto("GIF")));
    ASSERT_TRUE(driver.tap(grid->addPhotoButton()));
    ASSERT_TRUE(await([&] { return alertShows(PickedPhotoFormat::kWrongFormat) && pickerGone(); }));
    topAlert()->dismissWithClickedButtonIndexAnimated(0, false);
    // Feedback photos are taken as they are, unlike the identity card's camera shot, which may be
    // edited.
    EXPECT_FALSE(ImagePickerController::presentations().back().allowsEditing);

    const std::string png = libraryPhoto("PNG");
    // The screenshot and seven more reach the limit of eight, with JPEG and PNG taking turns.
    for (int i = 0; i < 7; ++i) addLibraryPhoto(i % 2 ? png : jpegURL_);
    driver.settle();
    EXPECT_EQ(grid->photoViews().size(), 8u);
    EXPECT_TRUE(grid->addPhotoButton()->isHidden());
    // Each delete mark sits on its photo's corner, as meant.
    for (const auto& problem : platform::LayoutCheck::check(*grid)) ADD_FAILURE() << platform::LayoutCheck::describe(problem);
    // Calls the grid directly, past the hidden button: the limit holds in addPhoto() as well.
    grid->addPhoto(picture(0.1));
    EXPECT_EQ(grid->photoViews().size(), 8u);

    // Four to a row, W wide and W × 39 / 22 high.
    const double w = grid->bounds().width() / 4, h = w * 39 / 22;
    // Photo 5 is in column 5 % 4 = 1 of row 5 / 4 = 1, so its origin is (w, h).
    EXPECT_DOUBLE_EQ(grid->photoViews()[5]->frame().origin.x, w);
    EXPECT_DOUBLE_EQ(grid->photoViews()[5]->frame().origin.y, h);
    ASSERT_TRUE(driver.tap(grid->photoViews()[0]->deleteBtn()));
    driver.settle();
    ASSERT_EQ(grid->photoViews().size(), 7u);
    // The remaining photos move up, so the first place now belongs to the next one.
    EXPECT_NE(grid->photoViews()[0]->image(), screenshot);
    EXPECT_FALSE(grid->addPhotoButton()->isHidden());
    // With seven photos the button takes tile 7, column 3 of row 1, set in by 7 from the tile's
    // left and top edges.
    EXPECT_DOUBLE_EQ(grid->addPhotoButton()->frame().origin.x, w * 3 + 7);
    EXPECT_DOUBLE_EQ(grid->addPhotoButton()->frame().origin.y, h + 7);
}

TEST_F(FeedbackTest, ATextAloneGoesToTheServerAndPhotosToTheUploadService) {
    open(picture(0.8));
    // Removes the photo the form opened with, so that the text travels alone.
    ASSERT_TRUE(driver.tap(form_->composePhotosView()->photoViews()[0]->deleteBtn()));
    ASSERT_TRUE(driver.tap(form_->textView()));
    ASSERT_TRUE(driver.type("付款后页面卡住"));
    submit();
    ASSERT_TRUE(await([] { return alertShows("感谢您的反馈，我们会尽快处理"); }));
    auto sent = received("801141");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("QSTDESC"), "付款后页面卡住");
    EXPECT_EQ(sent[0].value("ORDNO"), "ORD-9");
    EXPECT_TRUE(server_->uploads().empty());
    ASSERT_TRUE(driver.answerAlert("确定"));
    ASSERT_TRUE(await([&] { return closed(); }));

    // With photos: a refusal keeps the form, an acceptance closes it.
    open(picture(0.8));
    addLibraryPhoto(jpegURL_);
    ASSERT_TRUE(driver.tap(form_->textView()));
    ASSERT_TRUE(driver.type("二维码扫不出"));
    server_->setUploadReply(sandbox::UploadReply{200, R"({"msg_cd":"UPL00003","msg_inf":"反馈太频繁"})"});
    submit();
    ASSERT_TRUE(await([] { return alertShows("反馈太频繁"); }));
    EXPECT_EQ(topAlert()->title(), Tool::kUploadFailedTitle);
    ASSERT_TRUE(driver.answerAlert("确定"));
    driver.settle();
    EXPECT_FALSE(closed());
    // Ends the scripted refusal; the same form, still filled in, is then submitted again.
    server_->setUploadReply(std::nullopt);
    submit();
    ASSERT_TRUE(await([] { return alertShows("照片已上传，我们将尽快为您审核"); }));
    const auto upload = server_->uploads().back();
    EXPECT_EQ(upload.refusal, "");
    // The screenshot and the library photo make two files, numbered from 0.
    EXPECT_EQ(upload.filenames, (std::vector<std::string>{"filename0.png", "filename1.png"}));
    const auto& policy = upload.policyJson[0];
    EXPECT_EQ(policy["ext-VALID_TYPE"], "qstfeedback");
    EXPECT_EQ(policy["ext-QST_DESC"], "二维码扫不出");
    EXPECT_EQ(policy["ext-PIC_NUM"], "2");
    EXPECT_EQ(policy["ext-MBL_NO"], "13800138000");
    EXPECT_EQ(policy["ext-ORD_NO"], "ORD-9");
    // Still the one request from the first half: feedback with photos goes to the upload service
    // alone.
    EXPECT_TRUE(received("801141").size() == 1u);
    ASSERT_TRUE(driver.answerAlert("确定"));
    ASSERT_TRUE(await([&] { return closed(); }));
}

// The two helpers no flow calls yet.
TEST(PhotoScreenHelpers, FileDigestsAndUtf16ByteCounts) {
    const auto dir = platform::Files::tmpDir();
    std::filesystem::create_directories(dir);
    std::string content;
    // The pattern repeats after 251 bytes, out of step with power-of-two chunks, so a chunk read
    // twice in place of the next would change the digest.
    for (int i = 0; i < 600; ++i) content.push_back(char(i % 251));  // more than two chunks, not a whole one
    const auto whole = dir / "digest-600.bin";
    ASSERT_TRUE(platform::Files::writeAtomically(whole, std::string_view(content)));
    EXPECT_EQ(RuvexIdcardController::fileMD5(whole.string()),
              platform::Hex::encode(platform::Digest::md5(platform::toBytes(content))));
    const auto empty = dir / "digest-empty.bin";
    ASSERT_TRUE(platform::Files::writeAtomically(empty, std::string_view()));
    // The MD5 of no bytes at all: an empty file has a digest, and the error text is kept for what
    // cannot be read as a file.
    EXPECT_EQ(RuvexIdcardController::fileMD5(empty.string()), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(RuvexIdcardController::fileMD5((dir / "no-such-file").string()), "ERROR GETTING FILE MD5");
    EXPECT_EQ(RuvexIdcardController::fileMD5(dir.string()), "ERROR GETTING FILE MD5");  // a folder is no file

    // Latin letters keep one byte of two; 中 (U+4E2D) both; Ā (U+0100) one; 😀 two units (D83D DE00), three of four bytes.
    const struct {
        const char* text;
        int count;
    } cases[] = {{"", 0}, {"abc", 3}, {"中", 2}, {"Ā", 1}, {"a中Ā", 4}, {"😀", 3}};
    // The count is of non-zero bytes in UTF-16. For "a中Ā", the units 0061, 4E2D and 0100 give 1 +
    // 2 + 1 = 4.
    for (const auto& c : cases) EXPECT_EQ(RuvexFeedbackViewController::convertToInt(c.text), c.count) << c.text;
}
