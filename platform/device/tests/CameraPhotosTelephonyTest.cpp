#include <atomic>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/device/camera/AVCaptureSession.h"
#include "platform/device/camera/SimulatedCamera.h"
#include "platform/device/photos/ALAssetsLibrary.h"
#include "platform/device/telephony/CTCallCenter.h"
#include "platform/device/telephony/CTTelephonyNetworkInfo.h"
#include "platform/device/tests/DeviceTestSupport.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/Window.h"
#include "platform/testing/TestSupport.h"

using namespace platform;

namespace {

// ---- camera ----

struct Scanner : AVCaptureMetadataOutputObjectsDelegate {
    std::vector<std::string> codes;
    bool onMain = true;
    void captureOutputDidOutputMetadataObjectsFromConnection(
        AVCaptureMetadataOutput&, const std::vector<AVMetadataMachineReadableCodeObject>& objects) override {
        onMain = onMain && RunLoop::isMainThread();
        for (const auto& o : objects) codes.push_back(o.stringValue);
    }
};

class CameraTest : public ::testing::Test {
protected:
    void TearDown() override {
        SimulatedCamera::shared().removeCode();
        AVCaptureDevice::setAuthorizationStatus(AVAuthorizationStatusAuthorized);
    }
    // The capture chain a scanning screen builds.
    std::shared_ptr<AVCaptureSession> scanSession(const std::shared_ptr<Scanner>& scanner, Error* error = nullptr) {
        auto session = AVCaptureSession::create();
        auto input = AVCaptureDeviceInput::deviceInputWithDeviceError(AVCaptureDevice::defaultDeviceWithMediaType(AVMediaTypeVideo), error);
        if (session->canAddInput(input)) session->addInput(input);
        auto output = std::make_shared<AVCaptureMetadataOutput>();
        output->setMetadataObjectsDelegateQueue(scanner);
        if (session->canAddOutput(output)) session->addOutput(output);
        if (input) output->setMetadataObjectTypes({AVMetadataObjectTypeQRCode});
        return session;
    }
    devicetest::ScopedHome home_;
};

TEST_F(CameraTest, ARunningSessionReadsTheQRCodeInViewOnTheMainQueue) {
    auto scanner = std::make_shared<Scanner>();
    auto session = scanSession(scanner);
    SimulatedCamera::shared().showCode(AVMetadataObjectTypeQRCode, "https://pay.example/?MERC_ID=88&x=1");
    session->startRunning();
    ASSERT_TRUE(platform::testing::waitFor([&] { return scanner->codes.size() == 1; }));
    EXPECT_EQ(scanner->codes[0], "https://pay.example/?MERC_ID=88&x=1");
    EXPECT_TRUE(scanner->onMain);

    // A code of another kind is not looked for; a stopped session sees nothing.
    SimulatedCamera::shared().showCode(AVMetadataObjectTypeEAN13Code, "6901234567892");
    session->stopRunning();
    SimulatedCamera::shared().showCode(AVMetadataObjectTypeQRCode, "later");
    RunLoop::main().runFor(std::chrono::milliseconds(30));
    EXPECT_EQ(scanner->codes.size(), 1u);

    // The code can also come from a file, as the running application takes it.
    SimulatedCamera::shared().removeCode();
    const auto file = Files::tmpDir() / "code.txt";
    { std::ofstream(file) << "SCAN-TEXT\n"; }
    devicetest::ScopedSetting scanFile("device.camera_scan_file", file.string());
    session->startRunning();
    ASSERT_TRUE(platform::testing::waitFor([&] { return scanner->codes.size() == 2; }));
    EXPECT_EQ(scanner->codes[1], "SCAN-TEXT");
}

TEST_F(CameraTest, ARefusedCameraGivesNoInputAndTypesNeedACamera) {
    AVCaptureDevice::setAuthorizationStatus(AVAuthorizationStatusDenied);
    EXPECT_EQ(AVCaptureDevice::authorizationStatusForMediaType(AVMediaTypeVideo), AVAuthorizationStatusDenied);
    auto scanner = std::make_shared<Scanner>();
    Error error;
    auto session = scanSession(scanner, &error);
    EXPECT_TRUE(session->inputs().empty());
    EXPECT_EQ(error.code, -11852);
    SimulatedCamera::shared().showCode(AVMetadataObjectTypeQRCode, "x");
    session->startRunning();
    RunLoop::main().runFor(std::chrono::milliseconds(30));
    EXPECT_TRUE(scanner->codes.empty());
    // Without a camera input the output offers no types, and asking for one raises, as on the phone.
    EXPECT_THROW(session->outputs()[0]->setMetadataObjectTypes({AVMetadataObjectTypeQRCode}), Exception);

    // Asking the user: once answered, the answer stands.
    AVCaptureDevice::setAuthorizationStatus(AVAuthorizationStatusNotDetermined);
    devicetest::ScopedSetting no("device.camera_access_answer", false);
    std::atomic<int> answers{0};
    AVCaptureDevice::requestAccessForMediaTypeCompletionHandler(AVMediaTypeVideo, [&](bool granted) {
        EXPECT_FALSE(granted);
        ++answers;
    });
    ASSERT_TRUE(platform::testing::waitFor([&] { return answers == 1; }));
    EXPECT_EQ(AVCaptureDevice::authorizationStatusForMediaType(AVMediaTypeVideo), AVAuthorizationStatusDenied);
}

// ---- photos ----

class PhotosTest : public ::testing::Test {
protected:
    void TearDown() override { ALAssetsLibrary::setAuthorizationStatus(ALAuthorizationStatusAuthorized); }

    std::string save(const Bytes& data) {
        std::string url;
        std::optional<Error> error;
        std::atomic<bool> done{false};
        library_.writeImageDataToSavedPhotosAlbumMetadataCompletionBlock(data, Value::object(),
                                                                        [&](const std::string& u, const std::optional<Error>& e) {
                                                                            url = u;
                                                                            error = e;
                                                                            done = true;
                                                                        });
        EXPECT_TRUE(platform::testing::waitFor([&] { return done.load(); }));
        lastError_ = error;
        return url;
    }
    std::shared_ptr<ALAsset> lookup(const std::string& url, std::optional<Error>* failure = nullptr) {
        std::shared_ptr<ALAsset> asset;
        std::atomic<bool> done{false};
        library_.assetForURLResultBlockFailureBlock(
            url, [&](std::shared_ptr<ALAsset> a) { asset = a; done = true; },
            [&](const Error& e) {
                if (failure) *failure = e;
                done = true;
            });
        EXPECT_TRUE(platform::testing::waitFor([&] { return done.load(); }));
        return asset;
    }

    devicetest::ScopedHome home_;
    ALAssetsLibrary library_;
    std::optional<Error> lastError_;
};

TEST_F(PhotosTest, SavedPhotosAreAssetsWhoseBytesReadAtAnOffset) {
    const Bytes jpeg{0xFF, 0xD8, 0xFF, 0xE0, 0x10, 0x20, 0x30, 0x40, 0xFF, 0xD9};
    const std::string url = save(jpeg);
    ASSERT_FALSE(lastError_);
    EXPECT_EQ(url.rfind("assets-library://asset/asset.JPG?id=", 0), 0u);
    EXPECT_EQ(url.substr(url.size() - 8), "&ext=JPG");

    auto asset = lookup(url);
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->valueForProperty(ALAssetPropertyType), ALAssetTypePhoto);
    EXPECT_TRUE(asset->valueForProperty(ALAssetPropertyDate).is_number());
    auto rep = asset->defaultRepresentation();
    EXPECT_EQ(rep->UTI(), "public.jpeg");
    EXPECT_EQ(rep->size(), 10);
    std::uint8_t buffer[4] = {};
    EXPECT_EQ(rep->getBytesFromOffsetLength(buffer, 4, 4), 4u);
    EXPECT_EQ(buffer[0], 0x10);
    EXPECT_EQ(rep->getBytesFromOffsetLength(buffer, 8, 4), 2u);  // only what is there
    Error error;
    EXPECT_EQ(rep->getBytesFromOffsetLength(buffer, 10, 4, &error), 0u);
    EXPECT_EQ(error.code, ALAssetsLibraryDataUnavailableError);

    const std::string png = save(Bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0x00});
    EXPECT_EQ(lookup(png)->defaultRepresentation()->UTI(), "public.png");
    EXPECT_EQ(library_.savedPhotos().size(), 2u);
    EXPECT_EQ(library_.savedPhotos()[0]->url(), url);  // oldest first
}

TEST_F(PhotosTest, UnknownAddressesFindNothingAndRefusalsFail) {
    save(Bytes{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    ASSERT_TRUE(lastError_);
    EXPECT_EQ(lastError_->code, ALAssetsLibraryWriteFailedError);
    // Addresses that name no asset, or try to name a file outside the album, find nothing.
    for (const char* url : {"assets-library://asset/asset.JPG?id=0A1B&ext=JPG", "assets-library://asset/asset.JPG?id=../../Library&ext=JPG",
                            "/Documents/photo.jpg"})
        EXPECT_FALSE(lookup(url)) << url;

    ALAssetsLibrary::setAuthorizationStatus(ALAuthorizationStatusDenied);
    std::optional<Error> failure;
    EXPECT_FALSE(lookup("assets-library://asset/asset.JPG?id=0A1B&ext=JPG", &failure));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, ALAssetsLibraryAccessUserDeniedError);
    EXPECT_TRUE(library_.savedPhotos().empty());
}

namespace {
struct Picks : ImagePickerControllerDelegate {
    void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController& picker,
                                                            const ImagePickerMediaInfo& info) override {
        picked.push_back(info);
        picker.dismissViewControllerAnimatedCompletion(false);
    }
    std::vector<ImagePickerMediaInfo> picked;
};
}  // namespace

TEST_F(PhotosTest, ThePickersPagesOfferTheAlbumAndTheCamerasShot) {
    const std::string url = save(Image::imageWithColor(Color::white(), {60, 40})->jpegData(0.8));
    Application::sharedApplication().removeAllWindows();
    auto window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    auto host = std::make_shared<ViewController>();
    window->setRootViewController(host);
    auto picks = std::make_shared<Picks>();
    auto present = [&](ImagePickerControllerSourceType source) {
        auto picker = std::make_shared<ImagePickerController>();
        picker->setSourceType(source);
        picker->setDelegate(picks);
        host->presentViewControllerAnimatedCompletion(picker, false);
        Driver::settle();
    };
    present(ImagePickerControllerSourceType::PhotoLibrary);
    ASSERT_TRUE(Driver().tapText("IMG_1000.JPG"));
    ASSERT_EQ(picks->picked.size(), 1u);
    EXPECT_EQ(picks->picked[0].referenceURL, url);
    ASSERT_TRUE(picks->picked[0].originalImage);
    EXPECT_EQ(picks->picked[0].originalImage->size().width, 60);
    Driver::settle();
    present(ImagePickerControllerSourceType::Camera);
    ASSERT_TRUE(Driver().tapText("拍摄"));
    ASSERT_EQ(picks->picked.size(), 2u);
    EXPECT_FALSE(picks->picked[1].referenceURL);
    EXPECT_EQ(picks->picked[1].originalImage->size().width, 640);
    Driver::settle();
    Application::sharedApplication().removeAllWindows();
}

// ---- telephony ----

TEST(TelephonyTest, CarrierAndRadioFollowTheSettingsAndChange) {
    CTTelephonyNetworkInfo info;
    auto carrier = info.subscriberCellularProvider();
    ASSERT_TRUE(carrier);
    EXPECT_EQ(carrier->mobileCountryCode, "460");
    EXPECT_EQ(info.currentRadioAccessTechnology(), std::string(CTRadioAccessTechnologyLTE));
    {
        devicetest::ScopedSetting noName("device.carrier_name", ""), noCode("device.carrier_mnc", "");
        devicetest::ScopedSetting noRadio("device.radio_access_technology", "");
        EXPECT_FALSE(info.subscriberCellularProvider());  // no SIM
        EXPECT_FALSE(info.currentRadioAccessTechnology());
    }

    std::string posted;
    int owner = 0;
    NotificationCenter::defaultCenter().addObserver(
        CTRadioAccessTechnologyDidChangeNotification,
        [&](const Notification& n) { posted = std::any_cast<std::string>(n.object); }, &owner);
    CTTelephonyNetworkInfo::setRadioAccessTechnology(std::string(CTRadioAccessTechnologyEdge));
    EXPECT_EQ(posted, CTRadioAccessTechnologyEdge);
    EXPECT_EQ(info.currentRadioAccessTechnology(), std::string(CTRadioAccessTechnologyEdge));
    NotificationCenter::defaultCenter().removeObserversOwnedBy(&owner);

    std::optional<CTCarrier> updated;
    bool told = false;
    info.setSubscriberCellularProviderDidUpdateNotifier([&](const std::optional<CTCarrier>& c) { updated = c; told = true; });
    CTTelephonyNetworkInfo::setCarrier(CTCarrier{"Other", "460", "01", "cn", true});
    ASSERT_TRUE(platform::testing::waitFor([&] { return told; }));
    EXPECT_EQ(updated->mobileNetworkCode, "01");
    CTTelephonyNetworkInfo::reset();
}

TEST(TelephonyTest, CallEventsReachEveryCallCentreOffTheMainThread) {
    CTCallCenter center;
    std::mutex m;
    std::vector<std::string> states;
    std::atomic<bool> onMain{false};
    center.setCallEventHandler([&](const CTCall& call) {
        std::lock_guard lock(m);
        onMain = onMain || RunLoop::isMainThread();
        states.push_back(call.callState);
    });
    CTCallCenter::simulateCallEvent("c1", CTCallStateIncoming);
    EXPECT_EQ(CTCallCenter::currentCalls().size(), 1u);
    CTCallCenter::simulateCallEvent("c1", CTCallStateDisconnected);
    EXPECT_TRUE(CTCallCenter::currentCalls().empty());
    ASSERT_TRUE(platform::testing::waitFor([&] {
        std::lock_guard lock(m);
        return states.size() == 2;
    }));
    EXPECT_FALSE(onMain);
}

}  // namespace
