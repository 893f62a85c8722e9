#pragma once
// A framework page that hosts one bundled web page (DavedWebAppView). Pages
// may call "goToPage", "davedAlert" and "addImage" (a photo from the library
// or the camera, stored under Caches/PickImageCache and answered with a
// thumbnail); subclasses may add operations of their own.
#include <map>
#include <memory>
#include <string>

#include "framework/DavedBaseViewController.h"
#include "framework/DavedWebAppInterface.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ImagePickerController.h"

class DavedBaseAppDelegate;
class DavedWebAppView;
namespace platform {
class NavigationController;
}

class DavedWebAppViewController : public DavedBaseViewController,
                                  public DavedWebAppInterface,
                                  public platform::ActionSheetDelegate,
                                  public platform::ImagePickerControllerDelegate {
public:
    const char* className() const override { return "DavedWebAppViewController"; }

    std::shared_ptr<DavedWebAppView> webview() const { return webview_.lock(); }
    void setWebview(const std::shared_ptr<DavedWebAppView>& view) { webview_ = view; }
    const std::string& loadHtmlFile() const { return loadHtmlFile_; }
    void setLoadHtmlFile(std::string file) { loadHtmlFile_ = std::move(file); }
    const std::string& htmlTitle() const { return htmlTitle_; }
    void setHtmlTitle(std::string title) { htmlTitle_ = std::move(title); }
    const platform::Value& requestParam() const { return requestParam_; }
    void setRequestParam(platform::Value param) { requestParam_ = std::move(param); }
    const std::string& enableNavigationBar() const { return enableNavigationBar_; }
    void setEnableNavigationBar(std::string flag) { enableNavigationBar_ = std::move(flag); }
    std::shared_ptr<platform::NavigationController> mainNav() const { return mainNav_.lock(); }
    void setMainNav(const std::shared_ptr<platform::NavigationController>& nav) { mainNav_ = nav; }
    // Library reference address → the file written for that photo.
    const std::map<std::string, std::string>& photoCache() const { return photoCache_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void onRightButtonClick();

    std::shared_ptr<DavedActionRequest> requestFromWebActionContent(DavedWebAppView& view, const std::string& action,
                                                                   const platform::Value& content) override;
    std::optional<std::string> respToWebWithReponse(const std::string& action,
                                                    const std::shared_ptr<DavedActionResponse>& response) override;
    void davedWebViewDidFinishLoad(DavedWebAppView& view) override;
    bool respondsToPageOperation(const std::string& selector) const override;
    std::optional<std::string> performPageOperation(const std::string& selector,
                                                    const platform::Value& parameters) override;

    void goToPage(const platform::Value& parameters);
    void davedAlert(const platform::Value& parameters);
    void addImage(const platform::Value& parameters);
    void showActionSheetSelections(const std::string& title, const std::vector<std::string>& selections);
    void actionSheetClickedButtonAtIndex(platform::ActionSheet& sheet, long index) override;
    void imagePickerControllerDidFinishPickingMediaWithInfo(platform::ImagePickerController& picker,
                                                            const platform::ImagePickerMediaInfo& info) override;
    static std::string createUUID();

private:
    void presentPicker(platform::ImagePickerControllerSourceType source);

    std::weak_ptr<DavedWebAppView> webview_;
    std::string loadHtmlFile_;
    std::string htmlTitle_;
    platform::Value requestParam_;
    std::string enableNavigationBar_;
    std::weak_ptr<platform::NavigationController> mainNav_;
    std::weak_ptr<DavedBaseAppDelegate> appDelegate_;
    std::map<std::string, std::string> photoCache_;
};
