#include "features/vehicles/violations/OfflineWeizhangViewController.h"

#include "app/MyAlertManager.h"
#include "app/NSStringUtils.h"
#include "app/UIButtonButtonStyle.h"
#include "app/UITextFieldMaxLength.h"
#include "app/transport/PostUtil.h"
#include "features/vehicles/state/VehicleReply.h"
#include "features/vehicles/state/WeiZhang.h"
#include "features/vehicles/state/WeizhangManager.h"
#include "features/vehicles/violations/OfflineWeizhangDetailViewController.h"
#include "features/vehicles/violations/OfflineWeizhangListViewController.h"
#include "features/vehicles/violations/WeizhangSupport.h"
#include "messages/life/GetCarIllegalinfo.pb.h"
#include "messages/life/QueryPeccByPunish.pb.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

using namespace platform;
using W = WeizhangSupport;

namespace {
const RegisterViewController<OfflineWeizhangViewController> registeredOfflineWeizhangViewController(
    OfflineWeizhangViewController::kClassName);
}  // namespace

OfflineWeizhangViewController::~OfflineWeizhangViewController() {
    NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
    if (codeView_) codeView_->removeFromSuperview();
}

std::shared_ptr<NavigationController> OfflineWeizhangViewController::navController() const {
    if (auto nav = navController_.lock()) return nav;
    return navigationController();
}

void OfflineWeizhangViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    initViews();
    auto weak = weakSelf<OfflineWeizhangViewController>();
    NotificationCenter::defaultCenter().addObserver(
        kWeizhangDisabledNotify,
        [weak](const Notification&) {
            if (auto self = weak.lock()) self->weizhangDisabledNotify();
        },
        this);
}

void OfflineWeizhangViewController::initViews() {
    const double w = width(), m = margin(), bm = buttonMargin();
    auto self = weakSelf<OfflineWeizhangViewController>();
    const std::string caption = platform::localized("plz_punish_paper_num_left_label");
    const double captionWidth = NSStringUtils::getLabelWidthForFontSize(caption, 12);
    view()->addSubview(W::label({m, 0, captionWidth, 70}, caption, 12, "313131"));
    const double fieldX = m + captionWidth + 36;
    fadanField_ = std::make_shared<TextField>(Rect{fieldX, 20, w - m - 40 - fieldX, 30});
    fadanField_->setPlaceholder(platform::localized("plz_input_punish_paper"));
    fadanField_->setTextColor(W::color("313131"));
    fadanField_->setFont(Font::systemFontOfSize(13));
    fadanField_->setReturnKeyType(ReturnKeyType::Done);
    fadanField_->setKeyboardType(KeyboardType::ASCIICapable);
    fadanField_->setClearButtonMode(TextFieldViewMode::WhileEditing);
    fadanField_->setDelegate(std::weak_ptr<TextFieldDelegate>(sharedAs<OfflineWeizhangViewController>()));
    UITextFieldMaxLength::setMaxLength(*fadanField_, 30);
    view()->addSubview(fadanField_);

    auto hint = std::make_shared<Button>(Rect{w - m - 36, 11, 36, buttonHeight()});
    hint->setTag(kHintTag);
    hint->setAccessibilityLabel("2_提示");
    auto hintImage = std::make_shared<ImageView>(Rect{12, 12, 24, 24});
    hintImage->setImage(Image::named("2_提示"));
    hintImage->setUserInteractionEnabled(false);
    hint->addSubview(hintImage);
    hint->addTargetActionForControlEvents(self, &OfflineWeizhangViewController::buttonTouch, ControlEventTouchUpInside);
    view()->addSubview(hint);
    auto line = std::make_shared<View>(Rect{m, 70, contentWidth(), 0.5});
    line->setBackgroundColor(W::color("d5d5d5"));
    view()->addSubview(line);

    queryFadanButton_ = std::make_shared<Button>(Rect{bm, 70 + bm, w - 2 * bm, buttonHeight()});
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*queryFadanButton_, "1", platform::localized("life_btn_query"), kQueryTag);
    queryFadanButton_->addTargetActionForControlEvents(self, &OfflineWeizhangViewController::buttonTouch,
                                                       ControlEventTouchUpInside);
    view()->addSubview(queryFadanButton_);

    queryHandledRecordButton_ =
        std::make_shared<Button>(Rect{0, double(height()) - 64 - buttonHeight() - 44, w, buttonHeight()});
    queryHandledRecordButton_->setTitleForState(platform::localized("see_handled_offline_illegal"));
    queryHandledRecordButton_->setTitleColorForState(W::color("757575"));
    queryHandledRecordButton_->titleLabel()->setFont(Font::systemFontOfSize(12));
    queryHandledRecordButton_->setTag(kHandledTag);
    queryHandledRecordButton_->addTargetActionForControlEvents(self, &OfflineWeizhangViewController::buttonTouch,
                                                               ControlEventTouchUpInside);
    view()->addSubview(queryHandledRecordButton_);

    const Rect screen = Screen::mainScreen().bounds();
    codeView_ = std::make_shared<View>(Rect{0, 0, screen.width(), screen.height()});
    codeView_->setBackgroundColor(Color{0, 0, 0, 0.4});
}

void OfflineWeizhangViewController::buttonTouch(Control& sender) {
    switch (sender.tag()) {
        case kHintTag: {
            fadanField_->resignFirstResponder();
            W::fillPictureOverlay(codeView_, "处罚决定书");
            if (auto window = Application::sharedApplication().keyWindow()) window->addSubview(codeView_);
            break;
        }
        case kQueryTag:
            fadanField_->resignFirstResponder();
            if (!NSStringUtils::isEmpty(NSStringUtils::trim(fadanField_->text()))) queryPeccByPunish();
            break;
        case kHandledTag: {
            auto list = std::make_shared<OfflineWeizhangListViewController>();
            list->setHidesBottomBarWhenPushed(true);
            if (auto nav = navController()) nav->pushViewControllerAnimated(list, true);
            break;
        }
        default: break;
    }
}

void OfflineWeizhangViewController::codeViewHiden() { codeView_->removeFromSuperview(); }

void OfflineWeizhangViewController::queryPeccByPunish() {
    alertManager()->showLoadingMessageOnView(platform::localized("label_quering"), view());
    auto message = W::signedIn<QueryPeccByPunish>().setPunishNum(NSStringUtils::trim(fadanField_->text())).build();
    auto weak = weakSelf<OfflineWeizhangViewController>();
    PostUtil::create()->newMsgTypeContentCallBack(
        "queryPeccByPunish", message->data(), [weak](const Value* reply, const std::string& code) {
            auto self = weak.lock();
            if (!self) return;
            self->alertManager()->hideLoadingViewNow();
            // The notice comes as the violation list's records.
            const auto read = VehicleReply::read<GetCarIllegalinfo::Reply>(reply);
            const std::string& result = read.head.resultCode();
            const auto& list = read.content.resultListList();
            if (code == "1" && result == "0" && !list.empty()) {
                auto detail = std::make_shared<OfflineWeizhangDetailViewController>();
                detail->setFadanBianhao(NSStringUtils::trim(self->fadanField_->text()));
                auto notice = std::make_shared<WeiZhang>();
                notice->updateWith(list[0]);
                detail->setMWeizhang(notice);
                if (auto nav = self->navController()) nav->pushViewControllerAnimated(detail, true);
            } else if (code == "1" && result == "-2") {
                W::toast(read.head.resultMsg());
            } else {
                W::toast(platform::localized("search_failed"));
            }
        });
}

void OfflineWeizhangViewController::backgroundTap() {
    if (fadanField_) fadanField_->resignFirstResponder();
}

bool OfflineWeizhangViewController::textFieldShouldReturn(TextField& field) {
    field.resignFirstResponder();
    return true;
}

void OfflineWeizhangViewController::weizhangDisabledNotify() {
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*queryFadanButton_, "5",
                                                     WeizhangManager::current()->serviceDisabledMsg, kQueryTag);
}
