/*
 * Shows how full the cloud disk is and lets the user ask the application server for more room. The
 * size query runs in steps: wait for the cloud sign-on, send the request through NDManager, then
 * fill the ring and the rows from the answer in getDiskSizeCallback. A failure at one of these
 * steps takes the loading view down and puts up a failure view whose retry starts again from the
 * sign-on. A granted enlargement does not change the figures itself but runs the same query again.
 * The views must be built before the first query, because the answer writes straight into them.
 */
#include "space/NimbraSpaceEnlargeController.h"

#include <algorithm>
#include <cstdio>

#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/GetDiskSizeParam.h"
#include "FXSchedule/X/Common/FXBlockTarget.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "app/MyAlertManager.h"
#include "app/UIButtonButtonStyle.h"
#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "shell/ThirdPartySDKManager.h"
#include "app/transport/PostUtil.h"
#include "app/widgets/CapacityView.h"
#include "app/widgets/LoadFailureView.h"
#include "messages/account/EnlargeSpace.pb.h"
#include "messages/core/PlainJson.h"
#include "messages/reply/PortReply.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "space/SpaceCloudTarget.h"
#include "space/SpaceViews.h"

using namespace platform;
using spaceui::localized;

namespace {
// Nothing refers to this object by name. It is here for its constructor, which runs at program
// start and registers the class under kClassName.
const RegisterViewController<NimbraSpaceEnlargeController> registeredNimbraSpaceEnlargeController(
    NimbraSpaceEnlargeController::kClassName);
}  // namespace

NimbraSpaceEnlargeController::~NimbraSpaceEnlargeController() {
    // target_ stays null until the first size request is built, and then there is nothing to
    // cancel. Otherwise a query may still be under way for a screen that is going away.
    if (target_) NDManager::shareInstance()->cancelAllOperationRelatedToCallbackTargetWithContext(target_.get(), FXId());
}

std::string NimbraSpaceEnlargeController::getSizeString(std::int64_t megabytes) {
    char buffer[64];
    if (megabytes > 1023) std::snprintf(buffer, sizeof buffer, "%.01f GB", double(float(megabytes) / 1024.0f));
    else std::snprintf(buffer, sizeof buffer, "%lld MB", static_cast<long long>(megabytes));
    return buffer;
}

void NimbraSpaceEnlargeController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(localized("label_space_usage"));
    view()->setBackgroundColor(UIColorExtend::getColor("f5f5f5"));
    initViews();
    // The loading view goes up before the request, since each way the request can end, answer or
    // refusal, takes it down again.
    alertManager()->showLoadingMessageOnView(localized("msg_requesting_space_usage"), view());
    getNimbraSpaceSize();
}

// Lays the screen out from top to bottom, each part placed by the bottom of the one above. The
// content view starts with no height and gets its real one at the end, when the button's place is
// known.
void NimbraSpaceEnlargeController::initViews() {
    const double W = width(), H = height(), m = margin();
    contentWidth_ = contentWidth();
    const double cw = contentWidth_;
    scrollView = std::make_shared<ScrollView>(Rect{0, 0, W, H - 64});
    view()->addSubview(scrollView);
    contentView = std::make_shared<View>(Rect{m, 0, cw, 0});
    scrollView->addSubview(contentView);

    // The ring is square and takes the smaller of 70% of the width and 40% of the height left
    // under the 64 points at the top. At 320 by 568 that is min(224, 201.6), so 201.6.
    const double s = std::min(W * 0.7, (H - 64) * 0.4);
    capacityView = std::make_shared<CapacityView>(Rect{(cw - s) / 2, s * 0.05, s, s});
    capacityView->circleProgress()->setProgress(0);
    capacityView->totoalLabel()->setText(localized("label_totoal_capacity"));
    capacityView->freeLabel()->setText(localized("label_free_capacity"));
    contentView->addSubview(capacityView);

    double y = s * 0.05 + s;
    contentView->addSubview(spaceui::label({0, y, cw, 30}, localized("label_usage_detail"), 12, "757575"));
    y += 30;
    contentView->addSubview(spaceui::line({0, y, cw, 0.5}));
    y += 0.5;
    useageGroupView = std::make_shared<View>(Rect{0, y, cw, 0});
    contentView->addSubview(useageGroupView);
    // This call gives the group its height. It has to come before groupBottom is read, or the
    // button would be laid over the rows.
    initUsageView();

    const double groupBottom = useageGroupView->frame().maxY();
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setFrame({22, groupBottom + 48, cw - 44, 48});
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*button, "1", localized("btn_free_enlarge_space"), 1);
    // The button sits in a view that this screen owns, so it gets the screen as a weak target; a
    // strong one would make a cycle that keeps both alive.
    button->addTargetActionForControlEvents(weakSelf<NimbraSpaceEnlargeController>(),
                                            &NimbraSpaceEnlargeController::extendButttonPressed,
                                            ControlEventTouchUpInside);
    contentView->addSubview(button);
    // With three rows of 40 the group is 120 high; the button starts 48 below it, is 48 high and
    // has 35 free under it, so the content ends 131 below the group.
    const double contentHeight = button->frame().maxY() + 35;
    contentView->setFrame({m, 0, cw, contentHeight});
    scrollView->setContentSize({W, contentHeight});
}

// Builds one row per figure and keeps the value labels in infoLabelArray. The row order (total,
// used, free) is a contract with getDiskSizeCallback, which fills the labels by position. Run it
// once per screen: a second run would append labels that the callback does not reach.
void NimbraSpaceEnlargeController::initUsageView() {
    const double cw = contentWidth_;
    const struct {
        const char* swatch;
        const char* title;
    } rows[] = {{"acd598", "label_totoal_capacity"}, {"f8b551", "label_usage_capacity"}, {"13b5b1", "label_free_capacity"}};
    double y = 0;
    for (const auto& row : rows) {
        auto group = std::make_shared<View>(Rect{0, y, cw, 40});
        auto swatch = spaceui::line({0, 0, 13, 23}, row.swatch);
        // Centres the 13 by 23 swatch in the 40 high row: it spans 0 to 13 across and 8.5 to 31.5
        // down.
        swatch->setCenter({6.5, 20});
        group->addSubview(swatch);
        auto title = spaceui::label({36.5, 0, 100, 40}, localized(row.title), 15, "313131");
        group->addSubview(title);
        const double valueX = title->frame().maxX() + 5;
        // The value takes the rest of the row from 141.5 (36.5 + 100 + 5) and stays empty until an
        // answer brings the figures.
        auto value = spaceui::label({valueX, 0, cw - valueX, 40}, "", 15, "313131", TextAlignment::Right);
        group->addSubview(value);
        infoLabelArray.push_back(value);
        group->addSubview(spaceui::line({0, 39.5, cw, 0.5}));
        useageGroupView->addSubview(group);
        y += 40;
    }
    auto f = useageGroupView->frame();
    useageGroupView->setFrame({f.x(), f.y(), f.width(), y});
}

// Does not show a loading view itself. The first load and the retry put one up before calling; the
// refresh after an enlargement runs without one.
void NimbraSpaceEnlargeController::getNimbraSpaceSize() {
    // The size is the signed-on account's: after a change of user the cloud's
    // sign-on may still be on its way, and asking before it ends would ask
    // with the previous user's account.
    ThirdPartySDKManager::defaultManager()->whenSignedOn([weak = weakSelf<NimbraSpaceEnlargeController>()](bool ok) {
        auto self = weak.lock();
        if (!self) return;
        if (ok) return self->askForSpaceSize();
        // No query is sent after a failed sign-on, so getDiskSizeCallback will not run and the
        // loading view has to be taken down here.
        self->alertManager()->hideLoadingView();
        MyAlertManager::showAlertMessage(localized("msg_nimbra_login_failed"));
        self->showFailure(localized("msg_space_usage_request_failed"));
    });
}

void NimbraSpaceEnlargeController::askForSpaceSize() {
    // The target is made once and used again by retries, so the destructor can cancel whatever was
    // asked through it.
    if (!target_)
        target_ = SpaceCloudTarget::make(
            {{SpaceCloudAnswer::DiskSize, SpaceCloudTarget::member(weakSelf<NimbraSpaceEnlargeController>(),
                                                      &NimbraSpaceEnlargeController::getDiskSizeCallback)}});
    auto input = std::make_shared<GetDiskSizeInput>();
    SpaceCloudTarget::direct(*input, target_, SpaceCloudAnswer::DiskSize);
    Error error;
    // The request counts as started only if the call returns true and leaves the error's domain
    // empty. From then on getDiskSizeCallback is responsible for ending the loading view.
    if (NDManager::shareInstance()->getDiskSizeError(input, &error) && error.domain.empty()) return;
    Log::system().info("request failed {}", error.message);
    alertManager()->hideLoadingView();
    MyAlertManager::showAlertMessage(localized("参数错误"));
    showFailure(localized("msg_space_usage_request_failed"));
}

// Figures that never came leave the screen blank: it says so until a retry brings them.
void NimbraSpaceEnlargeController::showFailure(const std::string& text) {
    // The block holds the screen weakly, as it is handed to a view shown inside that same screen.
    // It clears the failure view first, so that a retry shows only the loading view.
    LoadFailureView::showIn(view(), text, [weak = weakSelf<NimbraSpaceEnlargeController>()] {
        auto self = weak.lock();
        if (!self) return;
        LoadFailureView::hideIn(self->view());
        self->alertManager()->showLoadingMessageOnView(localized("msg_requesting_space_usage"), self->view());
        self->getNimbraSpaceSize();
    });
}

void NimbraSpaceEnlargeController::getDiskSizeCallback(const std::shared_ptr<FXDictionary>& answer) {
    alertManager()->hideLoadingView();
    auto op = answer ? answer->objectForKeyAs<NDManagerOperation>(ND_COMPONET_KEY_OPERATION_INFO) : nullptr;
    auto output = answer ? answer->objectForKeyAs<GetDiskSizeOutput>(ND_COMPONET_KEY_RESPONSE_INFO) : nullptr;
    // A usable answer needs all of these: an operation that succeeded, the result code "0" and an
    // output. The first text is for an operation that is missing or failed; an operation that went
    // through with another code, or without output, gets the second.
    if (!op || !op->isSuccess || op->resultCode != "0" || !output) {
        const std::string text = !op || !op->isSuccess ? localized("network_fail") : localized("msg_space_usage_request_failed");
        MyAlertManager::showAlertMessage(text);
        return showFailure(text);
    }
    LoadFailureView::hideIn(view());
    freeDiskSize_ = output->freeDiskSize;
    totalDiskSize_ = output->diskSize;
    // The answer has no used figure, so it is worked out here. With 10240 total and 2560 free,
    // used is 7680, the ring stands at 0.25 (the free share, not the used one) and the rows read
    // "10.0 GB", "7.5 GB" and "2.5 GB".
    useageSize_ = totalDiskSize_ - freeDiskSize_;
    // A disk of no size has no share to show: the ring stays empty.
    capacityView->circleProgress()->setProgress(totalDiskSize_ > 0 ? double(float(freeDiskSize_) / float(totalDiskSize_))
                                                                   : 0.0);
    capacityView->totoalLabel()->setText(localized("label_totoal_capacity") + getSizeString(totalDiskSize_));
    capacityView->freeLabel()->setText(localized("label_free_capacity") + getSizeString(freeDiskSize_));
    // Same order as the rows in initUsageView; change both together.
    const std::int64_t values[] = {totalDiskSize_, useageSize_, freeDiskSize_};
    for (std::size_t i = 0; i < infoLabelArray.size() && i < 3; ++i) infoLabelArray[i]->setText(getSizeString(values[i]));
}

// Only asks for confirmation. The request itself starts in onNoticeAlertViewClickAtButtonIndex,
// and the alert holds this screen weakly as its delegate.
void NimbraSpaceEnlargeController::extendButttonPressed(Control&) {
    auto alert = std::make_shared<NoticeAlertView>(localized("hint"), localized("msg_free_enlarge_space"));
    alert->setCancelButtonConfirmButton(localized("dialog_cancel"), localized("dialog_ok"));
    alert->setDelegate(std::weak_ptr<NoticeAlertViewDelegate>(sharedAs<NimbraSpaceEnlargeController>()));
    alert->show();
}

void NimbraSpaceEnlargeController::onNoticeAlertViewClickAtButtonIndex(NoticeAlertView&, long index) {
    // Any other index leaves the disk as it is. The notice that enlargeNimbraSpace shows at its
    // end is given no delegate, so closing it does not lead back here.
    if (index == 1) enlargeNimbraSpace();
}

void NimbraSpaceEnlargeController::enlargeNimbraSpace() {
    alertManager()->showLoadingMessageOnView("", view());
    auto user = UserContext::getInstance();
    const Value content = messages::plainJsonContent(
        *EnlargeSpace::builder().setCellphone(user->userTelNumber()).setAccessToken(user->userToken()).build());
    // The answer keeps the screen: an enlargement in flight is not dropped.
    auto self = sharedAs<NimbraSpaceEnlargeController>();
    PostUtil::create()->msgTypeContentCallBack("enlargeSpace", content, [self](const Value* reply, const std::string& flag) {
        self->alertManager()->hideLoadingView();
        // This tests only whether a reply came over the network. Whether the server granted the
        // enlargement is read from the reply below, and its own message is shown in both cases.
        if (flag != "1" || !reply) return MyAlertManager::showAlertMessage(localized("network_fail"));
        const auto read = messages::readPortReply(reply, messages::TextRule::TextOnly);
        if (read.succeeded()) self->getNimbraSpaceSize();
        auto notice = std::make_shared<NoticeAlertView>(localized("friendly_hint"), read.head.resultMsg());
        notice->setCancelStr(localized("ok"));
        notice->show();
    });
}
