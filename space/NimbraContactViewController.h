#pragma once
// The cloud contacts: how many people the phone's address book and the
// contacts cloud hold, and the three whole-book operations of the
// contacts-sync client (backup, restore, merge) with their progress. Opened
// without a contacts session, it signs in to the contacts cloud first.
#include <memory>
#include <string>

#include "SyncLibary/CVOnLineContactsEngine.h"
#include "SyncLibary/CVQuickSyncContactEngine.h"
#include "shell/PelixBaseViewController.h"
#include "platform/ui/AlertView.h"

class CVAuthSessionEngine;
class CVDownloadContactEngine;
class CVRegisterDeviceEngine;
class CVUploadContactEngine;
class UserContext;

class NimbraContactViewController : public PelixBaseViewController,
                                    public CVQuickSyncContactsDelegate,
                                    public CVOnLineContactsEngineDelegate,
                                    public platform::AlertViewDelegate {
public:
    static constexpr const char* kClassName = "NimbraContactViewController";
    // Device registrations after -32074 in one visit before the sign-in gives up.
    static constexpr int kMaxRegistrations = 3;
    // Told beside a quick sync's result when the cloud had lost this phone's sync and it started over.
    static constexpr const char* kSyncStartedOverText = "云端同步记录已失效，已重新同步，手机联系人都按新联系人同步";
    const char* className() const override { return kClassName; }
    NimbraContactViewController();
    ~NimbraContactViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void leftButtonTouch(platform::Control& sender) override;

    void initNormalSyncViews();
    void buttonTouch(platform::Control& sender);
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;
    void coverUpload();
    void coverDowload();
    void quickSync();

    void showLoadingMessage(const std::string& text);
    void showProgressMessage(const std::string& text);
    void dismissLoadingView();
    void showAlertMessage(const std::string& text);
    void showSyncingContactsTip();
    void showWarningAlertViewWithMessage(const std::string& text);
    void showWebCountText(const std::string& text);
    void showLocalCountText();
    void didCanceled(const std::string& object);
    bool isDidCanceled() const { return isCancelling; }

    void loginContact();
    void authSessionLogin(const std::string& session);
    CVAuthSessionEngine& authEngine();

    // Engine reports, from any thread.
    void syncNetworkEngineProgress(CVSyncNetworkEngine& engine, float progress) override;
    void syncContactSuccess(CVSyncNetworkEngine& engine) override;
    void syncContactFailErrorCodeErrorMsg(CVSyncNetworkEngine& engine, long long code,
                                          const std::string& message) override;
    bool respondsToSyncContactDidCanceled() const override { return true; }
    void syncContactDidCanceledWithObject(CVSyncNetworkEngine& engine, const std::string& object) override;
    void contactChangedOutOfRangeChangedCount(CVQuickSyncContactEngine& engine, long count) override;
    void contactCountSuccess(const std::string& count) override;
    void contactCountFailWithStr(long long code, const std::string& message) override;

    std::shared_ptr<UserContext> userContext;
    std::shared_ptr<platform::Label> localNumLabel, webNumLabel;
    std::shared_ptr<CVUploadContactEngine> uploadAction;
    std::shared_ptr<CVDownloadContactEngine> downloadAction;
    std::shared_ptr<CVQuickSyncContactEngine> quickSyncAction;
    std::shared_ptr<CVSyncNetworkEngine> curSync;
    std::shared_ptr<CVOnLineContactsEngine> online;
    bool isCancelling = false;

private:
    void startOperation(const std::shared_ptr<CVSyncNetworkEngine>& engine, const std::string& progressText);
    void startCount();
    // Once after the sync map was found damaged and rebuilt, or a quick sync
    // started over because the cloud had lost its record, says so.
    void tellOfALostMap();
    // Runs the block on the main thread while the screen lives.
    void onMain(std::function<void(NimbraContactViewController&)> block);

    std::unique_ptr<CVAuthSessionEngine> authEngine_;
    std::unique_ptr<CVRegisterDeviceEngine> registerEngine_;
    int registrations_ = 0;
    bool normalBuilt_ = false;
};
