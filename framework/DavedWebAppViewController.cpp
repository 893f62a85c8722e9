#include "framework/DavedWebAppViewController.h"

#include <filesystem>

#include "framework/DavedActionRequest.h"
#include "framework/DavedActionResponse.h"
#include "framework/DavedAppTools.h"
#include "framework/DavedBaseAppDelegate.h"
#include "framework/DavedClassRegistry.h"
#include "framework/DavedService.h"
#include "framework/DavedWebAppSelectorRegistry.h"
#include "framework/DavedWebAppView.h"
#include "framework/ImageExtras.h"
#include "framework/detail/FrameworkLog.h"
#include "platform/crypto/Base64.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {

const RegisterViewController<DavedWebAppViewController> registeredDavedWebAppViewController(
    "DavedWebAppViewController");

// What the application table may set on a web page.
const bool properties = [] {
    auto& classes = DavedClassRegistry::shared();
    for (const auto& setter : daved::kPageTextSetters)
        classes.registerSetter<DavedWebAppViewController>(
            std::string(setter.selector),
            [member = setter.member](DavedWebAppViewController& page, const DavedValue& v) {
                (page.*member)(v.text() ? *v.text() : std::string());
            });
    for (const auto& setter : daved::kPageValueSetters)
        classes.registerSetter<DavedWebAppViewController>(
            std::string(setter.selector),
            [member = setter.member](DavedWebAppViewController& page, const DavedValue& v) {
                if (v.value()) (page.*member)(*v.value());
            });
    return true;
}();

using daved::detail::log;

std::shared_ptr<Image> scaledToWidth(const Image& image, double width) {
    Size size = image.size();
    if (size.width <= 0) return nullptr;
    return ImageExtras::imageByScalingToSize(image, {width, size.height / (size.width / width)});
}

Bytes encoded(const std::shared_ptr<Image>& image, const std::string& extension) {
    if (!image) return {};
    return extension == ".png" ? image->pngData() : image->jpegData(1.0);
}

}  // namespace

void DavedWebAppViewController::viewDidLoad() {
    DavedBaseViewController::viewDidLoad();
    appDelegate_ = std::dynamic_pointer_cast<DavedBaseAppDelegate>(Application::sharedApplication().delegate());
    photoCache_.clear();
    auto web = webview();
    if (!web) {
        // No interface file connected one: the page fills its view.
        web = std::make_shared<DavedWebAppView>(view()->bounds());
        view()->addSubview(web);
        webview_ = web;
    }
    web->setWebAppDelegate(sharedAs<DavedWebAppViewController>());
    if (auto app = appDelegate_.lock()) web->setDavedActionDelegate(app->davedService());
    view()->setFrame(Screen::mainScreen().bounds());
    web->setFrame(view()->bounds());
    web->loadHtmlFileWithSubPath(loadHtmlFile_, "");
}

void DavedWebAppViewController::viewWillAppear(bool animated) {
    DavedBaseViewController::viewWillAppear(animated);
    auto nav = navigationController();
    if (enableNavigationBar_ != "YES") {
        if (nav) nav->setNavigationBarHidden(true);
        return;
    }
    if (nav) nav->setNavigationBarHidden(false);
    if (!htmlTitle_.empty()) setTitle(htmlTitle_);
    if (pageParams().is_object()) {
        std::weak_ptr<DavedWebAppViewController> weak = sharedAs<DavedWebAppViewController>();
        navigationItem()->setRightBarButtonItem(std::make_shared<BarButtonItem>(
            DavedAppTools::textForKey(pageParams(), "rightButton"), BarButtonItemStyle::Plain, [weak](BarButtonItem&) {
                if (auto self = weak.lock()) self->onRightButtonClick();
            }));
    }
}

void DavedWebAppViewController::onRightButtonClick() {
    std::string click = DavedAppTools::textForKey(pageParams(), "onclick_rightButton");
    if (click.empty()) return;
    // "goToPage:<page>" names the page to go to as the operation does.
    constexpr std::string_view goToPage = daved::pageOperationName<&DavedWebAppViewController::goToPage>();
    if (click.find("javascript:") != std::string::npos) {
        if (auto web = webview()) web->stringByEvaluatingJavaScriptFromString(click);
    } else if (click.rfind(goToPage, 0) == 0) {
        NotificationCenter::defaultCenter().post(kDavedGoToPageNotification, this, nullptr,
                                                 click.substr(goToPage.size()));
    }
}

std::shared_ptr<DavedActionRequest> DavedWebAppViewController::requestFromWebActionContent(DavedWebAppView&,
                                                                                          const std::string& action,
                                                                                          const Value& content) {
    auto request = std::make_shared<DavedActionRequest>();
    request->setActionName(action);
    request->setRequestData(content);
    return request;
}

std::optional<std::string> DavedWebAppViewController::respToWebWithReponse(
    const std::string& action, const std::shared_ptr<DavedActionResponse>& response) {
    if (action != "getLocation" || !response) return std::nullopt;
    auto data = std::any_cast<Value>(&response->responseData());
    return data ? std::optional<std::string>(data->dump(2)) : std::nullopt;
}

void DavedWebAppViewController::davedWebViewDidFinishLoad(DavedWebAppView& view) {
    std::string parameters = "{}";
    if (!requestParam_.is_null() && !requestParam_.empty()) {
        parameters = requestParam_.dump(2);
        requestParam_ = nullptr;
    }
    view.stringByEvaluatingJavaScriptFromString("daved_page_on_load(" + parameters + ");");
}

bool DavedWebAppViewController::respondsToPageOperation(const std::string& selector) const {
    return daved::pageOperationNamed(selector) != nullptr;
}

std::optional<std::string> DavedWebAppViewController::performPageOperation(const std::string& selector,
                                                                           const Value& parameters) {
    if (auto op = daved::pageOperationNamed(selector)) (this->*op->member)(parameters);
    return std::nullopt;
}

void DavedWebAppViewController::goToPage(const Value& parameters) {
    auto page = std::make_shared<DavedWebAppViewController>();
    page->setRequestParam(parameters);
    page->setHtmlTitle(DavedAppTools::textForKey(parameters, "daved_page_title"));
    page->setLoadHtmlFile(DavedAppTools::textForKey(parameters, "daved_page_url"));
    page->setEnableNavigationBar(enableNavigationBar_);
    auto nav = mainNav();
    if (!nav) nav = navigationController();
    if (!nav) return;
    if (DavedAppTools::textForKey(parameters, "newWindowFlag") != "yes") nav->popViewControllerAnimated(false);
    nav->pushViewControllerAnimated(page, true);
}

void DavedWebAppViewController::davedAlert(const Value& parameters) {
    std::string title = DavedAppTools::textForKey(parameters, "title");
    auto alert = std::make_shared<AlertView>(title.empty() ? "温馨提示" : title, DavedAppTools::textForKey(parameters, "msg"),
                                             std::weak_ptr<AlertViewDelegate>(sharedAs<DavedWebAppViewController>()),
                                             std::string("确定"));
    alert->setTag(1);
    alert->show();
}

void DavedWebAppViewController::addImage(const Value&) { showActionSheetSelections("选择照片源", {"拍照", "相册"}); }

void DavedWebAppViewController::showActionSheetSelections(const std::string& title,
                                                          const std::vector<std::string>& selections) {
    if (selections.empty() || selections.size() > 5) return;
    auto sheet = std::make_shared<ActionSheet>(title,
                                               std::weak_ptr<ActionSheetDelegate>(sharedAs<DavedWebAppViewController>()),
                                               std::string("取消"), std::nullopt, selections);
    sheet->showInView(view());
}

void DavedWebAppViewController::actionSheetClickedButtonAtIndex(ActionSheet& sheet, long index) {
    if (index == sheet.cancelButtonIndex()) return;
    if (index == 1) {
        presentPicker(ImagePickerControllerSourceType::PhotoLibrary);
    } else if (index == 0 && ImagePickerController::isSourceTypeAvailable(ImagePickerControllerSourceType::Camera)) {
        presentPicker(ImagePickerControllerSourceType::Camera);
    }
}

void DavedWebAppViewController::presentPicker(ImagePickerControllerSourceType source) {
    auto picker = std::make_shared<ImagePickerController>();
    picker->setSourceType(source);
    picker->setDelegate(std::weak_ptr<ImagePickerControllerDelegate>(sharedAs<DavedWebAppViewController>()));
    if (source == ImagePickerControllerSourceType::Camera) picker->setModalTransitionStyle(ModalTransitionStyle::FlipHorizontal);
    presentViewControllerAnimatedCompletion(picker, true);
}

void DavedWebAppViewController::imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController& picker,
                                                                                   const ImagePickerMediaInfo& info) {
    log().info("info:{}", info.description());
    auto folder = Files::cachesDir() / "PickImageCache";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A camera shot has no library address: it gets a file of its own, never a cached one.
    const std::optional<std::string>& key = info.referenceURL;
    std::string path, extension;
    auto cached = key ? photoCache_.find(*key) : photoCache_.end();
    if (cached != photoCache_.end()) {
        log().info("存在缓存图片");
        path = cached->second;
        extension = path.find("png") != std::string::npos && path.find("jpg") == std::string::npos ? ".png" : ".jpg";
    } else {
        extension = key && (key->find("PNG") != std::string::npos || key->find("png") != std::string::npos) ? ".png"
                                                                                                         : ".jpg";
        path = (folder / (createUUID() + extension)).string();
        Bytes bytes = info.originalImage ? encoded(scaledToWidth(*info.originalImage, 1024), extension) : Bytes{};
        if (!bytes.empty() && !std::filesystem::exists(path, ec) && Files::writeAtomically(path, bytes)) {
            log().info("图片写入完成<{}>", path);
            if (key) photoCache_[*key] = path;
        }
    }
    Bytes thumbnail = info.originalImage ? encoded(scaledToWidth(*info.originalImage, 100), extension) : Bytes{};
    std::string base64 = Base64::encode(thumbnail);
    std::string mime = extension == ".png" ? "image/png" : "image/jpg";
    std::string answer = "{'mime':'" + mime + "','path':'" + path + "','img':'" + base64 + "'}";
    std::weak_ptr<DavedWebAppView> web = webview_;
    picker.dismissViewControllerAnimatedCompletion(true, [web, answer] {
        if (auto view = web.lock()) view->callbackForDavedInvokeWithRet("addImage", answer);
    });
}

std::string DavedWebAppViewController::createUUID() { return DavedAppTools::createUUID(); }
