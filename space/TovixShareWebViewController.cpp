#include "space/TovixShareWebViewController.h"

#include "app/MyAlertManager.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "space/ScanTovixViewController.h"
#include "space/SpaceViews.h"
#include "space/TovixAuthInfo.h"

using namespace platform;

namespace {
const RegisterViewController<TovixShareWebViewController> registeredTovixShareWebViewController(
    TovixShareWebViewController::kClassName);

// Holds the page weakly for the scanner, which keeps its delegate.
class ScanReceiver : public ScannerTovixDelegate {
public:
    explicit ScanReceiver(std::weak_ptr<TovixShareWebViewController> page) : page_(std::move(page)) {}
    void scannerTovixResultWithString(const std::optional<std::string>& text) override {
        if (auto page = page_.lock()) page->scannerTovixResultWithString(text);
    }

private:
    std::weak_ptr<TovixShareWebViewController> page_;
};
}  // namespace

void TovixShareWebViewController::viewDidLoad() {
    MyWebViewController::viewDidLoad();
    setRightButtonHiden(false);
    setRightButtonTitle(spaceui::localized("登陆Tovix"));
    setRightItem();
}

void TovixShareWebViewController::rightButtonTouch(Control&) {
    auto scanner = std::make_shared<ScanTovixViewController>();
    scanner->scannerDelegate = std::make_shared<ScanReceiver>(weakSelf<TovixShareWebViewController>());
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(scanner, true);
}

void TovixShareWebViewController::scannerTovixResultWithString(const std::optional<std::string>& text) {
    // The token carries the user's cloud credentials: only the configured service gets it.
    // Another code is not the box's: the user is told what to scan, nothing is loaded.
    if (!text || !TovixAuthInfo::isServiceAddress(*text))
        return MyAlertManager::showAlertMessage("请扫描Tovix中“Nimbra相册”App的登陆二维码");
    if (!webView()) return;
    webView()->loadRequest(URLRequest::requestWithURL(*text + "authinfo=" + TovixAuthInfo::linkToken()));
}
