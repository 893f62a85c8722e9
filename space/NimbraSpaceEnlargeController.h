#pragma once
// How much of the cloud disk is used and free (a ring and three rows), and
// the free enlargement asked of the application server ("enlargeSpace").
// Reached by class name only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "app/widgets/NoticeAlertView.h"

class CapacityView;
class FXBlockTarget;
class FXDictionary;
namespace platform {
class Label;
class ScrollView;
}  // namespace platform

class NimbraSpaceEnlargeController : public PelixBaseViewController, public NoticeAlertViewDelegate {
public:
    static constexpr const char* kClassName = "NimbraSpaceEnlargeController";
    const char* className() const override { return kClassName; }
    ~NimbraSpaceEnlargeController() override;

    void viewDidLoad() override;
    void initViews();
    void initUsageView();
    void getNimbraSpaceSize();
    void askForSpaceSize();
    void showFailure(const std::string& text);
    void getDiskSizeCallback(const std::shared_ptr<FXDictionary>& answer);
    void extendButttonPressed(platform::Control& sender);
    void onNoticeAlertViewClickAtButtonIndex(NoticeAlertView& alert, long index) override;
    void enlargeNimbraSpace();

    // "%.01f GB" above 1023 MB, else "%lld MB".
    static std::string getSizeString(std::int64_t megabytes);

    std::int64_t totalDiskSize() const { return totalDiskSize_; }
    std::int64_t freeDiskSize() const { return freeDiskSize_; }
    std::int64_t useageSize() const { return useageSize_; }

    std::shared_ptr<platform::ScrollView> scrollView;
    std::shared_ptr<platform::View> contentView;
    float contentWidth_ = 0;
    std::shared_ptr<CapacityView> capacityView;
    std::shared_ptr<platform::View> useageGroupView;
    std::vector<std::shared_ptr<platform::Label>> infoLabelArray;

private:
    std::int64_t totalDiskSize_ = 0, freeDiskSize_ = 0, useageSize_ = 0;
    std::shared_ptr<FXBlockTarget> target_;
};
