#pragma once
// One paper penalty notice: its details and, while it is not handled, the
// online payment behind a confirmation box: an order from the server, the
// payment plug-in, and the finish notice.
#include <memory>
#include <string>

#include "shell/PelixBaseViewController.h"
#include "app/widgets/NoticeCheckBox.h"
#include "QuorinPlugIn/core/QuorinInterfaceDelegate.h"

class WeiZhang;
class WeizhangInfoRows;
namespace platform {
class ScrollView;
}

class OfflineWeizhangDetailViewController : public PelixBaseViewController,
                                            public NoticeCheckBoxDelegate,
                                            public QuorinInterfaceDelegate {
public:
    static constexpr const char* kClassName = "OfflineWeizhangDetailViewController";
    static constexpr long kTipsTag = 2;
    static constexpr long kPayTag = 3;
    const char* className() const override { return kClassName; }
    OfflineWeizhangDetailViewController();
    ~OfflineWeizhangDetailViewController() override;

    void setMWeizhang(std::shared_ptr<WeiZhang> w) { mWeizhang_ = std::move(w); }
    void setFadanBianhao(std::string n) { fadanBianhao_ = std::move(n); }
    const std::string& fadanBianhao() const { return fadanBianhao_; }

    void viewDidLoad() override;
    void buttonTouch(platform::Control& sender);
    void onNoticeCheckBoxCheckChanged(NoticeCheckBox& box) override;
    void querySessionId();
    void QuorinInterfaceDidFinishWithData(const std::shared_ptr<platform::ViewController>& sender,
                                          const platform::Value* data) override;

    const std::shared_ptr<NoticeCheckBox>& checkBox() const { return checkBox_; }
    const std::shared_ptr<platform::Button>& payButton() const { return payButton_; }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    const std::string& orderId() const { return orderId_; }

private:
    void initViews();

    std::shared_ptr<WeiZhang> mWeizhang_;
    std::string fadanBianhao_, sessionId_, orderId_;
    std::unique_ptr<WeizhangInfoRows> rows_;
    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<NoticeCheckBox> checkBox_;
    std::shared_ptr<platform::Button> payButton_;
};
