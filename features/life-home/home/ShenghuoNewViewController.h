#pragma once
// The life home, second tab: a blue band with a carousel of tips, the module
// grid drawn from the module cache (shown at once, merged with the server's
// module list on each appearance) and a line of discount notice under it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "app/transport/PostCallBackDelegate.h"
#include "features/life-home/grid/SDHomeGridView.h"
#include "features/life-home/home/LifeModuleRouting.h"
#include "features/life-home/home/Sqlite.h"
#include "messages/life/QueryLifeModuleTipsList3191.pb.h"
#include "platform/foundation/Value.h"
#include "platform/ui/GestureRecognizer.h"

class UserContext;
namespace platform {
class CarouselView;
class Label;
class PageControl;
class ScrollView;
}  // namespace platform

class ShenghuoNewViewController : public PelixBaseViewController,
                                  public PostCallBackDelegate,
                                  public SDHomeGridViewDeleate,
                                  public platform::GestureRecognizerDelegate {
public:
    static constexpr const char* kClassName = "ShenghuoNewViewController";
    static constexpr const char* kModuleListType = "3.18.1";
    static constexpr const char* kTipsListType = "3.19.1";
    static constexpr const char* kDiscountType = "3.13.1";
    static constexpr const char* kHiddenModuleId = "tolvemar";

    // One tip of the carousel as each of its readers takes it: `given` keeps
    // every text and number the service wrote, `text` its texts alone (what the page shows), `plain` numbers as
    // their text and "(null)" as nothing (what a tap opens). A tip that is no
    // object is empty and keeps its page.
    struct Tip {
        using Record = QueryLifeModuleTipsList::Reply::ItemList;
        Record given, text, plain;
        // Whether the service wrote that field at all (a text, a number or a boolean; not null).
        bool gave(bool (Record::*has)() const) const { return (given.*has)() || (plain.*has)(); }
    };

    // What a tap opens; filled by the module routing. Unset: nothing opens.
    struct Routing {
        std::function<void(ShenghuoNewViewController&, const SDHomeGridItemModel&)> openModule;
        std::function<void(ShenghuoNewViewController&, long index)> openTip;
        std::function<void(ShenghuoNewViewController&)> openMore;
        std::function<void(ShenghuoNewViewController&)> openRedPacket;
    };
    static Routing& routing();
    // The ten ids of the modules that open screens of the application.
    static const std::vector<std::string>& moduleIdArray();

    ShenghuoNewViewController();
    ~ShenghuoNewViewController() override;
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void rightButtonTouch(platform::Control& sender) override;

    void initViews();
    void setupDataArray();
    void huoDong();
    void queryLifeModuleList();
    void queryLifeModuleTipsList();
    void handleResponsedModules(const std::vector<Sqlite::Record>& modules);
    // The file stem of an address's last component ("icon_a" of ".../icon_a.png").
    static std::string processFullPathURL(const std::string& address);
    // Deletes the image view's cached copies of that stem.
    static void ClearCache(const std::string& stem);

    // Transport
    bool respondsToCallBackStringErrorCode() const override { return true; }
    bool respondsToCallBackStringErrorCodeWithName() const override { return true; }
    void callBackStringErrorCode(const platform::Value* reply, long code) override;
    void callBackStringErrorCodeWithName(const platform::Value* reply, long code, const std::string& name) override;

    // Grid
    bool respondsToSelectItemAtIndex() const override { return true; }
    void homeGrideViewSelectItemAtIndex(SDHomeGridView&, long index) override;
    void homeGrideViewmoreItemButtonClicked(SDHomeGridView&) override;
    bool respondsToDidChangeItems() const override { return true; }
    void homeGrideViewDidChangeItems(SDHomeGridView&) override { setupDataArray(); }
    void homeGrideViewDidDeleteItems(SDHomeGridView&) override;

    // Taps outside the buttons leave the grid's delete mode.
    bool gestureRecognizerShouldReceiveTouch(platform::GestureRecognizer&, const platform::Touch& touch) override;
    void backgroundTap() override;

    const std::shared_ptr<SDHomeGridView>& mainView() const { return mainView_; }
    const std::shared_ptr<platform::ScrollView>& mGroupView() const { return mGroupView_; }
    const std::vector<SDHomeGridItemModel>& dataArray() const { return dataArray_; }
    const platform::Value& sqliteArray() const { return sqliteArray_; }
    const std::vector<Tip>& tipsListArray() const { return tipsListArray_; }
    const LifeModuleRouting::Notices& noticeArray() const { return noticeArray_; }
    const std::string& totalNotice() const { return totalNotice_; }
    const std::shared_ptr<platform::CarouselView>& carousel() const { return carousel_; }
    // The carousel's page of that tip (a built-in one while the service gave none).
    std::shared_ptr<platform::View> carouselItemView(long index) const;
    const std::shared_ptr<platform::PageControl>& pageControl() const { return pageControl_; }
    const std::shared_ptr<platform::Label>& noticeLabel() const { return noticeLabel_; }
    bool firstTime() const { return firstTime_; }
    bool isHuodongUpdating() const { return isHuodongUpdating_; }
    bool isLifeModuleUpdating() const { return isLifeModuleUpdating_; }
    bool isLifeModuleTipsUpdating() const { return isLifeModuleTipsUpdating_; }

private:
    void installGrid();
    void rebuild();
    void placeNotice();
    void applyMoreTileRule();
    void updateContentSize();
    void reloadCarousel();
    bool eligible(const Sqlite::Record& record) const;
    platform::Value allRows();
    void mergeIncremental(const std::vector<Sqlite::Record>& modules);
    void sendLifeMessage(const char* type, const platform::Bytes& content, bool withName);

    std::shared_ptr<UserContext> userContext_;
    Sqlite sqlite_;
    std::shared_ptr<SDHomeGridView> mainView_;
    std::shared_ptr<platform::ScrollView> mGroupView_;
    std::shared_ptr<platform::View> topView_;
    std::shared_ptr<platform::CarouselView> carousel_;
    std::shared_ptr<platform::PageControl> pageControl_;
    std::shared_ptr<platform::View> dotImage_;
    std::shared_ptr<platform::Label> noticeLabel_;
    std::vector<SDHomeGridItemModel> dataArray_;
    platform::Value sqliteArray_ = platform::Value::array(), allArray_ = platform::Value::array();
    std::vector<Tip> tipsListArray_;
    LifeModuleRouting::Notices noticeArray_;
    std::vector<std::string> imageArray_, defaultTipsListArray_;
    std::string totalNotice_;
    std::int32_t insertNum_ = 0;
    bool hasSame_ = false;
    bool firstTime_ = true;
    bool isHuodongUpdating_ = false, isLifeModuleUpdating_ = false, isLifeModuleTipsUpdating_ = false;
};
