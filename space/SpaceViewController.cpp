#include "space/SpaceViewController.h"

#include "FXSchedule/X/Common/FXBlockTarget.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "ProvisionSDK/Manager/ProvisionSDKManager.h"
#include "ProvisionSDK/Model/CommDefine/NimbraLoginDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKKeys.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKOperation.h"
#include "ProvisionSDK/Utils/ProvisionSDKConfigInfo.h"
#include "SyncLibary/CVAuthSessionEngine.h"
#include "SyncLibary/CVSyncLibraryManager.h"
#include "app/MyAlertManager.h"
#include "app/UserContext.h"
#include "shell/AppManager.h"
#include "shell/PXTracer.h"
#include "shell/ThirdPartySDKManager.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "space/ContactsCloudLogin.h"
#include "space/GalleryViewController.h"
#include "space/NimbraContactViewController.h"
#include "space/SpaceSelectorRegistry.h"
#include "space/SpaceViews.h"

using namespace platform;

namespace {
const RegisterViewController<SpaceViewController> registeredSpaceViewController(SpaceViewController::kClassName);
constexpr const char* kSpaceCellIdentifier = "cell_identifiter";
}  // namespace

SpaceViewController::SpaceViewController() = default;
SpaceViewController::~SpaceViewController() = default;

CVAuthSessionEngine& SpaceViewController::authEngine() {
    if (!authEngine_) authEngine_ = std::make_unique<CVAuthSessionEngine>();
    return *authEngine_;
}

void SpaceViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    userContext = UserContext::getInstance();
    setLeftButtonHiden(false);
    setTitleString(spaceui::localized("mine_space"));
    initViewItemss();
    setRightItem();
}

void SpaceViewController::initViewItemss() {
    tArray = {{spaceui::localized("label_contact"), spaceui::localized("label_gallery")}};
    mArray = {{"ic_cotact.png", "ic_picture.png"}};
    auto self = sharedAs<SpaceViewController>();
    mTableView = std::make_shared<TableView>(Rect{0, 0, double(width()), double(height() - 64)}, TableViewStyle::Plain);
    mTableView->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    mTableView->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    mTableView->setTableFooterView(std::make_shared<View>(Rect{}));
    mTableView->setBackgroundColor(Color{239 / 255.0, 239 / 255.0, 239 / 255.0, 1});
    view()->addSubview(mTableView);
    mTableView->reloadData();
}

void SpaceViewController::leftButtonTouch(Control&) {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

long SpaceViewController::tableViewNumberOfRowsInSection(TableView&, long section) {
    return section >= 0 && std::size_t(section) < tArray.size() ? long(tArray[std::size_t(section)].size()) : 0;
}

std::shared_ptr<View> SpaceViewController::tableViewViewForHeaderInSection(TableView&, long) {
    auto header = spaceui::label({0, 0, double(width()), 20}, "", 13, "808080");
    return header;
}

TableViewCellPtr SpaceViewController::tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) {
    auto cell = table.dequeueReusableCellWithIdentifier(kSpaceCellIdentifier);
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, kSpaceCellIdentifier);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        auto icon = std::make_shared<ImageView>(Rect{margin(), 14, 25, 25});
        icon->setTag(1);
        cell->contentView()->addSubview(icon);
        auto title = spaceui::label({60, 0, 200, 54}, "", 16, "000000");
        title->setTag(2);
        cell->contentView()->addSubview(title);
        auto more = std::make_shared<ImageView>(Rect{double(width() - 46), 15, 24, 24});
        more->setImage(Image::named("5_进入按钮"));
        cell->contentView()->addSubview(more);
    }
    const auto section = std::size_t(path.section), row = std::size_t(path.row);
    if (auto icon = std::dynamic_pointer_cast<ImageView>(cell->contentView()->viewWithTag(1)))
        icon->setImage(Image::named(mArray[section][row]));
    if (auto title = std::dynamic_pointer_cast<Label>(cell->contentView()->viewWithTag(2)))
        title->setText(tArray[section][row]);
    return cell;
}

void SpaceViewController::tableViewDidSelectRowAtIndexPath(TableView&, const IndexPath& path) {
    selectIndex = path.row;
    if (path.section != 0) return;
    if (path.row == 0) {
        PXTracer::clickCaptureRecordWithSubSystemIdSubModuleIdFunctionId("6", "13", "1");
        if (!AppManager::defaultManager()->CheckAddressBookAuthorization(sharedAs<ViewController>())) return;
        if (userContext->quendraLoginState()) pushToContactViewController();
        else if (userContext->nimbraLoginState()) loginContact();
        else loginNimbra();
    } else if (path.row == 1) {
        PXTracer::clickCaptureRecordWithSubSystemIdSubModuleIdFunctionId("6", "13", "3");
        if (userContext->nimbraLoginState()) pushToMediaViewController();
        else loginNimbra();
    }
}

void SpaceViewController::failed() {
    alertManager()->hideLoadingView();
    MyAlertManager::showAlertMessage(spaceui::localized("msg_nimbra_login_failed"));
}

// ---- step 2: the cloud single sign-on

void SpaceViewController::loginNimbra() {
    alertManager()->showLoadingMessageOnView("", view());
    if (!signOnTarget_) {
        auto weak = weakSelf<SpaceViewController>();
        const auto& selector = fxSelector<&SpaceViewController::nimbraLoginCallbackSelector>();
        signOnTarget_ = FXBlockTarget::targetWithSelector(selector, [weak](const FXId& result) {
            if (auto self = weak.lock()) self->nimbraLoginCallbackSelector(result);
        });
    }
    auto input = ThirdPartySDKManager::ssoLoginInput();
    input->setCallback(signOnTarget_, fxSelector<&SpaceViewController::nimbraLoginCallbackSelector>());
    ProvisionSDKManager::shareInstance()->nimbraSsoLoginError(input, nullptr);
}

// ---- step 3: its outcome

void SpaceViewController::nimbraLoginCallbackSelector(const FXId& result) {
    if (!RunLoop::isMainThread()) {
        auto weak = weakSelf<SpaceViewController>();
        Dispatch::main().async([weak, result] {
            if (auto self = weak.lock()) self->nimbraLoginCallbackSelector(result);
        });
        return;
    }
    auto dictionary = FXDictionaryOf(result);
    auto operation = dictionary ? dictionary->objectForKeyAs<ProvisionSDKOperation>(PROVISION_SDK_KEY_OPERATION_INFO)
                                : nullptr;
    auto token = ProvisionSDKManager::shareInstance()->configInfo()->token();
    // A token that is there but empty would be sent as the credential: not a sign-on.
    if (operation && operation->succeeded() && token && !token->empty()) {
        Log::system().info("登陆成功");
        userContext->setUserSession(*token);
        userContext->setNimbraLoginState(true);
        if (selectIndex == 1) {
            alertManager()->hideLoadingView();
            pushToMediaViewController();
        } else if (selectIndex == 0) {
            loginContact();
        }
        return;
    }
    if (operation && operation->isSuccess) Log::system().info("登陆失败，错误码：{}", operation->resultCode.value_or(""));
    else if (!operation || !operation->isSuccess) Log::system().info("网络不给力");
    failed();
}

// ---- step 4: the contacts-cloud login

void SpaceViewController::loginContact() {
    alertManager()->showLoadingMessageOnView("", view());
    auto weak = weakSelf<SpaceViewController>();
    ContactsCloudLogin::loginWithCredential(userContext->userSession(), [weak](const ContactsCloudLogin::Result& r) {
        auto self = weak.lock();
        if (!self) return;
        if (r.session) return self->authSessionLogin(*r.session);
        if (r.failure) Log::system().info("error：{}", *r.failure);
        self->failed();
    });
}

// ---- step 5: the session check

void SpaceViewController::authSessionLogin(const std::string& session) {
    auto weak = weakSelf<SpaceViewController>();
    authEngine().startWithSessionOnSuccessOnError(
        session,
        [weak, session](const std::optional<std::string>& userId) {
            auto self = weak.lock();
            if (!self) return;
            self->alertManager()->hideLoadingView();
            if (!userId) {
                MyAlertManager::showAlertMessage(spaceui::localized("msg_nimbra_login_failed"));
                return;
            }
            CVSyncLibraryManager::setSessionUserID(session, userId);
            self->userContext->setQuendraLoginState(true);
            self->pushToContactViewController();
        },
        [weak](long long code, const std::string& message) {
            auto self = weak.lock();
            if (!self) return;
            Log::system().info("authSessionLogin errorCode:{} errorMessage:{}", code, message);
            self->failed();
        });
}

void SpaceViewController::pushToMediaViewController() {
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(std::make_shared<GalleryViewController>(), true);
}

void SpaceViewController::pushToContactViewController() {
    if (auto nav = navigationController())
        nav->pushViewControllerAnimated(std::make_shared<NimbraContactViewController>(), true);
}
