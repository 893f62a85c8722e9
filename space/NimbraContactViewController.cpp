#include "space/NimbraContactViewController.h"

#include "SyncLibary/CVAuthSessionEngine.h"
#include "SyncLibary/CVDownloadContactEngine.h"
#include "SyncLibary/CVRegisterDeviceEngine.h"
#include "SyncLibary/CVSyncLibraryManager.h"
#include "SyncLibary/CVUploadContactEngine.h"
#include "app/MyAlertManager.h"
#include "app/UIButtonButtonStyle.h"
#include "app/UserContext.h"
#include "platform/device/addressbook/ABAddressBook.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "space/ContactsCloudLogin.h"
#include "space/SpaceViews.h"

using namespace platform;

namespace {
const RegisterViewController<NimbraContactViewController> registeredNimbraContactViewController(
    NimbraContactViewController::kClassName);
constexpr long kPermissionAlertTag = 100;
constexpr long kOutOfRangeAlertTag = 5;
constexpr long long kUnknownDevice = -32074;

struct Operation {
    const char* question;
    const char* progress;
};
const Operation& operationOfTag(long tag) {
    static const Operation ops[] = {
        {"本地通讯录将全部覆盖到云端", "通讯录备份中..."},
        {"云端通讯录将全部覆盖到本地", "通讯录恢复中..."},
        {"本地通讯录将与云端合并更新，保持一致", "通讯录正在合并同步..."},
    };
    return ops[tag - 2];
}
}  // namespace

NimbraContactViewController::NimbraContactViewController() = default;

NimbraContactViewController::~NimbraContactViewController() {
    if (online) online->delegate.reset();
}

CVAuthSessionEngine& NimbraContactViewController::authEngine() {
    if (!authEngine_) authEngine_ = std::make_unique<CVAuthSessionEngine>();
    return *authEngine_;
}

void NimbraContactViewController::onMain(std::function<void(NimbraContactViewController&)> block) {
    auto weak = weakSelf<NimbraContactViewController>();
    Dispatch::main().async([weak, block] {
        if (auto self = weak.lock()) block(*self);
    });
}

void NimbraContactViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString("通讯录");
    setLeftButtonHiden(false);
    userContext = UserContext::getInstance();
    view()->setBackgroundColor(Color{239 / 255.0, 239 / 255.0, 239 / 255.0, 1});
    if (userContext->quendraLoginState()) initNormalSyncViews();
    else loginContact();
}

void NimbraContactViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    tellOfALostMap();  // a background sync may have found the map damaged
    if (localNumLabel) showLocalCountText();
    if (ABAddressBook::getAuthorizationStatus() == kABAuthorizationStatusDenied) {
        auto alert = std::make_shared<AlertView>("权限提示", "请到设置>隐私>通讯录打开本应用的权限设置才能正常使用本功能",
                                                 std::weak_ptr<AlertViewDelegate>(sharedAs<NimbraContactViewController>()),
                                                 spaceui::localized("ok"));
        alert->setTag(kPermissionAlertTag);
        alert->show();
    }
}

void NimbraContactViewController::leftButtonTouch(Control&) {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void NimbraContactViewController::initNormalSyncViews() {
    if (normalBuilt_) return;
    normalBuilt_ = true;
    auto self = sharedAs<NimbraContactViewController>();
    const double a = (width() - 262) / 2;
    auto addImage = [&](Rect frame, const char* name) {
        auto image = std::make_shared<ImageView>(frame);
        image->setImage(Image::named(name));
        view()->addSubview(image);
    };
    addImage({a, 30, 92, 75}, "icon_local_contact.png");
    view()->addSubview(spaceui::label({a, 110, 92, 20}, "本地联系人", 16, "000000", TextAlignment::Center));
    localNumLabel = spaceui::label({a, 130, 92, 30}, "0", 18, "000000", TextAlignment::Center);
    view()->addSubview(localNumLabel);

    auto refresh = Button::buttonWithType(ButtonType::Custom);
    refresh->setFrame({a + 107, 43, 48, buttonHeight()});
    refresh->setBackgroundImageForState(Image::named("icon_contact_transport.png"));
    refresh->setTag(1);
    refresh->setAccessibilityLabel("刷新");
    refresh->addTargetActionForControlEvents(std::weak_ptr<NimbraContactViewController>(self),
                                             &NimbraContactViewController::buttonTouch, ControlEventTouchUpInside);
    view()->addSubview(refresh);

    addImage({a + 170, 30, 92, 75}, "icon_nimbra_contact.png");
    view()->addSubview(spaceui::label({a + 170, 110, 92, 20}, "云端联系人", 16, "000000", TextAlignment::Center));
    webNumLabel = spaceui::label({a + 170, 130, 92, 30}, "0", 18, "000000", TextAlignment::Center);
    view()->addSubview(webNumLabel);

    const struct {
        const char* title;
        long tag;
        const char* icon;
    } wide[] = {{"一键备份", 2, "icon_contact_upload"}, {"一键恢复", 3, "icon_contact_download"},
                {"同步通讯录", 4, "icon_contact_sync"}};
    double y = 185;
    for (const auto& w : wide) {
        auto button = Button::buttonWithType(ButtonType::Custom);
        button->setFrame({buttonMargin(), y, double(width() - 70), buttonHeight()});
        UIButtonButtonStyle::setButtonStyleAndTextAndTag(*button, "1", w.title, int(w.tag));
        auto icon = std::make_shared<ImageView>(Rect{0, 0, 35, 28});
        icon->setImage(Image::named(w.icon));
        icon->setCenter({35, buttonHeight() / 2});
        button->addSubview(icon);
        button->addTargetActionForControlEvents(std::weak_ptr<NimbraContactViewController>(self),
                                                &NimbraContactViewController::buttonTouch, ControlEventTouchUpInside);
        view()->addSubview(button);
        y += buttonHeight() + 30;
    }

    if (!online) online = CVOnLineContactsEngine::create();
    online->delegate = std::weak_ptr<CVOnLineContactsEngineDelegate>(self);
    startCount();
}

void NimbraContactViewController::startCount() {
    auto engine = online;
    if (!engine) return;
    Dispatch::global().async([engine] {
        if (!engine->isRunning()) engine->start();
    });
}

void NimbraContactViewController::buttonTouch(Control& sender) {
    const long tag = sender.tag();
    if (tag == 1) {
        showLocalCountText();
        return startCount();
    }
    if (tag < 2 || tag > 4) return;
    auto alert = std::make_shared<AlertView>(
        spaceui::localized("friendly_hint"), operationOfTag(tag).question,
        std::weak_ptr<AlertViewDelegate>(sharedAs<NimbraContactViewController>()), spaceui::localized("dialog_cancel"),
        std::vector<std::string>{spaceui::localized("dialog_ok")});
    alert->setTag(tag);
    alert->show();
}

void NimbraContactViewController::alertViewClickedButtonAtIndex(AlertView& alert, long index) {
    const long tag = alert.tag();
    if (index == 1 && tag == 2) return coverUpload();
    if (index == 1 && tag == 3) return coverDowload();
    if (index == 1 && tag == 4) return quickSync();
    if (index == 0 && tag == kPermissionAlertTag) {
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
        return;
    }
    if (tag == kOutOfRangeAlertTag && quickSyncAction) {
        if (index == 1) quickSyncAction->syncContinue();
        else quickSyncAction->cancel();
    }
}

void NimbraContactViewController::startOperation(const std::shared_ptr<CVSyncNetworkEngine>& engine,
                                                 const std::string& progressText) {
    engine->delegate = std::weak_ptr<CVSyncNetworkEngineDelegate>(sharedAs<NimbraContactViewController>());
    if (!engine->start()) return showSyncingContactsTip();
    curSync = engine;
    showProgressMessage(progressText);
}

void NimbraContactViewController::coverUpload() {
    if (isDidCanceled()) return;
    if (!uploadAction) uploadAction = CVUploadContactEngine::create();
    startOperation(uploadAction, operationOfTag(2).progress);
}

void NimbraContactViewController::coverDowload() {
    if (isDidCanceled()) return;
    if (!downloadAction) downloadAction = CVDownloadContactEngine::create();
    startOperation(downloadAction, operationOfTag(3).progress);
}

void NimbraContactViewController::quickSync() {
    if (isDidCanceled()) return;
    if (!quickSyncAction) quickSyncAction = CVQuickSyncContactEngine::sharedEngine();
    startOperation(quickSyncAction, operationOfTag(4).progress);
}

// ---- loading views and texts

void NimbraContactViewController::showLoadingMessage(const std::string& text) {
    alertManager()->showLoadingMessageIsShowProgressOnView(text, false, view());
}

void NimbraContactViewController::showProgressMessage(const std::string& text) {
    if (backButton()) backButton()->setEnabled(false);
    alertManager()->showLoadingMessageIsShowProgressOnView(text, true, view());
}

void NimbraContactViewController::dismissLoadingView() {
    alertManager()->hideLoadingView();
    if (backButton()) backButton()->setEnabled(true);
}

void NimbraContactViewController::showAlertMessage(const std::string& text) {
    dismissLoadingView();
    MyAlertManager::showAlertMessage(text);
}

void NimbraContactViewController::tellOfALostMap() {
    if (CVSyncLibraryManager::takeSyncMapSetAside())
        MyAlertManager::showAlertMessage("通讯录同步记录已损坏，已重新建立，手机联系人都按新联系人同步");
    if (CVQuickSyncContactEngine::takeStartedOver())
        MyAlertManager::showAlertMessage(kSyncStartedOverText);
}

void NimbraContactViewController::showSyncingContactsTip() {
    showWarningAlertViewWithMessage("正在处理联系人数据\n请稍候...");
}

void NimbraContactViewController::showWarningAlertViewWithMessage(const std::string& text) {
    auto alert = std::make_shared<AlertView>(spaceui::localized("dialog_tip"), text, std::weak_ptr<AlertViewDelegate>(),
                                             spaceui::localized("ok"));
    alert->setTag(0);
    alert->show();
}

void NimbraContactViewController::showWebCountText(const std::string& text) {
    if (webNumLabel) webNumLabel->setText(text);
}

void NimbraContactViewController::showLocalCountText() {
    if (localNumLabel) localNumLabel->setText(std::to_string(CVSyncLibraryManager::contactsCountForRealtime(nullptr)));
}

void NimbraContactViewController::didCanceled(const std::string&) { isCancelling = false; }

// ---- engine reports

void NimbraContactViewController::syncNetworkEngineProgress(CVSyncNetworkEngine&, float progress) {
    alertManager()->updateProgress(progress);
    Log::system().debug("syncNetworkEngine Progress:{}%", int(progress * 100));
}

void NimbraContactViewController::syncContactSuccess(CVSyncNetworkEngine&) {
    onMain([](NimbraContactViewController& self) {
        self.tellOfALostMap();
        const int action = self.curSync ? self.curSync->syncAction : 0;
        const char* text = action == 4   ? "通讯录同步完成"
                           : action == 2 ? "通讯录恢复完成"
                           : action == 1 ? "通讯录备份完成"
                                         : "操作完成";
        self.showAlertMessage(text);
        self.showLocalCountText();
        self.startCount();
    });
}

void NimbraContactViewController::syncContactFailErrorCodeErrorMsg(CVSyncNetworkEngine&, long long,
                                                                   const std::string& message) {
    onMain([message](NimbraContactViewController& self) {
        self.tellOfALostMap();
        self.showAlertMessage(message);
    });
}

void NimbraContactViewController::syncContactDidCanceledWithObject(CVSyncNetworkEngine&, const std::string& object) {
    onMain([object](NimbraContactViewController& self) {
        self.tellOfALostMap();
        self.showAlertMessage("操作取消");
        self.didCanceled(object);
    });
}

void NimbraContactViewController::contactChangedOutOfRangeChangedCount(CVQuickSyncContactEngine&, long count) {
    // A merge this large asks first: it can rewrite much of the address book.
    onMain([count](NimbraContactViewController& self) {
        auto alert = std::make_shared<AlertView>(
            spaceui::localized("friendly_hint"), "本次同步将修改" + std::to_string(count) + "个联系人，是否继续？",
            std::weak_ptr<AlertViewDelegate>(self.sharedAs<NimbraContactViewController>()),
            spaceui::localized("dialog_cancel"), std::vector<std::string>{"继续"});
        alert->setTag(kOutOfRangeAlertTag);
        alert->show();
    });
}

void NimbraContactViewController::contactCountSuccess(const std::string& count) {
    onMain([count](NimbraContactViewController& self) {
        self.showWebCountText(count);
        self.showLocalCountText();
    });
}

void NimbraContactViewController::contactCountFailWithStr(long long, const std::string&) {
    onMain([](NimbraContactViewController& self) { self.showWebCountText("0"); });
}

// ---- the sign-in of this screen

void NimbraContactViewController::loginContact() {
    showLoadingMessage("正在进行登录...");
    auto weak = weakSelf<NimbraContactViewController>();
    ContactsCloudLogin::loginWithCredential(userContext->userSession(), [weak](const ContactsCloudLogin::Result& r) {
        auto self = weak.lock();
        if (!self) return;
        if (r.session) return self->authSessionLogin(*r.session);
        if (r.failure) Log::system().info("error：{}", *r.failure);
        self->showAlertMessage("Token获取失败");
    });
}

void NimbraContactViewController::authSessionLogin(const std::string& session) {
    auto weak = weakSelf<NimbraContactViewController>();
    authEngine().startWithSessionOnSuccessOnError(
        session,
        [weak, session](const std::optional<std::string>& userId) {
            auto self = weak.lock();
            if (!self) return;
            if (!userId || userId->empty()) return self->showAlertMessage("Token获取失败");
            CVSyncLibraryManager::setSessionUserID(session, userId);
            self->userContext->setQuendraLoginState(true);
            self->dismissLoadingView();
            self->initNormalSyncViews();
        },
        [weak](long long code, const std::string& message) {
            auto self = weak.lock();
            if (!self) return;
            Log::system().info("authSessionLogin errorCode:{} errorMessage:{}", code, message);
            self->showAlertMessage(message);
            if (code != kUnknownDevice || self->registrations_ >= kMaxRegistrations) return;
            ++self->registrations_;
            if (!self->registerEngine_) self->registerEngine_ = std::make_unique<CVRegisterDeviceEngine>();
            self->registerEngine_->registerOnCompletionOnError(
                [weak] {
                    if (auto s = weak.lock()) s->loginContact();
                },
                [weak](long long, const std::string&) {
                    if (auto s = weak.lock()) s->showAlertMessage("设备注册失败");
                });
        });
}
