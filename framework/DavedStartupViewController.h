#pragma once
// A start-up page: it installs the framework's navigation controller when
// the application delegate has none, runs the initialisation step on a
// worker and reacts to its result code (continue, retry, update, or end the
// process).
#include <memory>

#include "framework/DavedBaseViewController.h"
#include "framework/DavedStartupDelegate.h"

class DavedStartupViewController : public DavedBaseViewController, public DavedStartupDelegate {
public:
    static constexpr long long kInitFailed = 9996;
    static constexpr long long kNewVersion = 9997;
    static constexpr long long kMustUpdate = 9998;
    static constexpr long long kVersionRetired = 9999;

    const char* className() const override { return "DavedStartupViewController"; }

    std::shared_ptr<DavedStartupDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<DavedStartupDelegate>& d) { delegate_ = d; }

    void viewDidLoad() override;
    void doInitApp();
    void initNavaitationBar(const platform::Value& navigationBar);
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;

    long long initApp(std::string&) override { return 0; }
    void onInitComplete() override {}
    void updateApp() override {}

private:
    void runInitStep();
    std::weak_ptr<DavedStartupDelegate> delegate_;
};
