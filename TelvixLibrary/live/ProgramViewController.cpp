#include "TelvixLibrary/live/ProgramViewController.h"

#include <algorithm>

#include "TelvixLibrary/TelvixConstants.h"
#include "TelvixLibrary/TelvixGlobals.h"
#include "TelvixLibrary/live/LocalTVStationManager.h"
#include "TelvixLibrary/live/TVDataProvider.h"
#include "TelvixLibrary/live/TVDetailDateViewController.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/kit/ProgressHUD.h"

using namespace platform;

namespace {

std::string entryText(const Value& entry, const char* key) {
    return entry.is_object() ? TVRecordText(entry, key).value_or("") : "";
}

}  // namespace

ProgramViewController::ProgramViewController() { initWithNibNameBundle(kClassName, nullptr); }

ProgramViewController::~ProgramViewController() { NotificationCenter::defaultCenter().removeObserversOwnedBy(this); }

std::shared_ptr<ProgramViewController> ProgramViewController::initWithTVStation(std::optional<TVChannelEntry> station) {
    auto screen = std::make_shared<ProgramViewController>();
    screen->station_ = std::move(station);
    return screen;
}

const TVStation* ProgramViewController::guideStation() const {
    return station_ ? std::get_if<TVStation>(&*station_) : nullptr;
}

void ProgramViewController::viewDidLoad() {
    BaseProgramViewController::viewDidLoad();
    detailDateController_ = std::make_shared<TVDetailDateViewController>();
    detailDateController_->view()->setBackgroundColor(Color::darkGray());
    setDetailCategoryController(detailDateController_);
    addChildViewController(detailDateController_);
    refashProgramList();
}

void ProgramViewController::viewWillAppear(bool animated) {
    BaseProgramViewController::viewWillAppear(animated);
    playFinished();
}

void ProgramViewController::viewDidAppear(bool animated) {
    BaseProgramViewController::viewDidAppear(animated);
    std::weak_ptr<ProgramViewController> weak = sharedAs<ProgramViewController>();
    auto& center = NotificationCenter::defaultCenter();
    center.removeObserversOwnedBy(this, TelvixConstants::TelvixConstantsPlayNotificationName());
    center.addObserver(
        TelvixConstants::TelvixConstantsPlayNotificationName(),
        [weak](const Notification& note) {
            if (auto self = weak.lock()) self->p_playProgramFromNotification(note);
        },
        this);
    if (tvDateArray_ && lastRefreshDate_ && Date::now() - *lastRefreshDate_ > kRefreshSeconds) p_refreshProgramList();
}

void ProgramViewController::viewDidDisappear(bool animated) {
    BaseProgramViewController::viewDidDisappear(animated);
    NotificationCenter::defaultCenter().removeObserversOwnedBy(this, TelvixConstants::TelvixConstantsPlayNotificationName());
}

void ProgramViewController::showLoading() {
    auto hud = ProgressHUD::showHUDAddedToAnimated(detailDateController_->view(), true);
    hud->setLabelText(kLoadingText);
}

void ProgramViewController::hideLoading() {
    // The last overlay still showing: one fading out would take the place of
    // the other when a list and a play address are asked for together.
    auto all = ProgressHUD::allHUDsForView(detailDateController_->view());
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->isShowing()) {
            (*it)->hide(true);
            return;
        }
}

void ProgramViewController::refashProgramList() {
    if (!detailDateController_) return;
    showLoading();
    std::weak_ptr<ProgramViewController> weak = sharedAs<ProgramViewController>();
    auto provider = TVDataProvider::sharedInstance();
    auto failed = [weak](const std::string&) {
        if (auto self = weak.lock()) {
            self->hideLoading();
            self->p_handleNetworkError();
        }
    };
    if (auto tv = guideStation()) {
        setTitle(tv->channelName.value_or(""));
        std::string uuid = tv->uuid.value_or("");
        provider->getProgramListForUUIDCompletionFailure(
            uuid,
            [weak](std::vector<TVStationDetail> days) {
                if (auto self = weak.lock()) {
                    self->setTvDateArray(std::move(days));
                    self->hideLoading();
                }
            },
            failed);
        provider->getProgramListForUUIDFromBoxCompletionFailure(
            uuid,
            [weak](std::vector<TVStationDetail> days) {
                if (auto self = weak.lock()) {
                    self->setBoxDateArray(std::move(days));
                    self->hideLoading();
                }
            },
            [weak](const std::string&) {
                if (auto self = weak.lock()) self->hideLoading();
            });
        return;
    }
    Value entry = station_ ? std::get<Value>(*station_) : Value();
    provider->getOrbiskProgramListCompletionFailure(
        entry,
        [weak](std::vector<TVStationDetail> days) {
            if (auto self = weak.lock()) {
                self->setTvDateArray(std::move(days));
                self->hideLoading();
            }
        },
        failed);
}

void ProgramViewController::p_refreshProgramList() {
    std::weak_ptr<ProgramViewController> weak = sharedAs<ProgramViewController>();
    auto apply = [weak](std::vector<TVStationDetail> days) {
        if (auto self = weak.lock()) self->setTvDateArray(std::move(days));
    };
    auto provider = TVDataProvider::sharedInstance();
    if (auto tv = guideStation())
        provider->getProgramListForUUIDCompletionFailure(tv->uuid.value_or(""), apply, [](const std::string&) {});
    else
        provider->getOrbiskProgramListCompletionFailure(station_ ? std::get<Value>(*station_) : Value(), apply,
                                                        [](const std::string&) {});
}

void ProgramViewController::setTvDateArray(std::vector<TVStationDetail> days) {
    tvDateArray_ = std::move(days);
    lastRefreshDate_ = Date::now();
    if (detailDateController_) detailDateController_->setTvDateListArray(*tvDateArray_);
}

void ProgramViewController::setBoxDateArray(std::vector<TVStationDetail> days) {
    boxDateArray_ = std::move(days);
    if (tvDateArray_) {
        auto& guide = *tvDateArray_;
        for (std::size_t i = 0; i < std::min(guide.size(), boxDateArray_.size()); ++i) {
            auto& programs = guide[i].programs;
            const auto& box = boxDateArray_[i].programs;
            for (std::size_t j = 0; j < std::min(programs.size(), box.size()); ++j)
                programs[j].boxProgramUrl = box[j].programUrl;
        }
    }
    lastRefreshDate_ = Date::now();
    if (detailDateController_) detailDateController_->setTvDateListArray(tvDateArray_.value_or(std::vector<TVStationDetail>{}));
}

void ProgramViewController::p_playProgramFromNotification(const Notification& note) {
    const auto* pick = std::any_cast<TelvixPlayNotificationObject>(&note.object);
    if (!pick || !pick->video) return;
    p_playProgramInListFromUI(pick->video, pick->videoList, true);
}

void ProgramViewController::askDelegate(const TVProgramPtr& program, const std::string& title) {
    if (auto d = delegate_.lock()) d->PlayVideoWithTitleIsStreaming(program, title, isOnline_);
}

void ProgramViewController::p_playProgramInListFromUI(const TVProgramPtr& program, const TVProgramList& list,
                                                      bool fromUI) {
    if (!program) return;
    if (station_) LocalTVStationManager::sharedInstance().addVisitedStation(*station_);
    playableListArray_ = list;
    currentPlayingProgram_ = program;
    isOnline_ = program->canPlay();
    if (auto tv = guideStation()) {
        program->uuid = tv->uuid;
        askDelegate(program, tv->channelName.value_or(""));
        if (!fromUI) p_selectCurrentPlayingProgram();
        return;
    }
    playFromVideoPlatform(program, station_ ? std::get<Value>(*station_) : Value());
}

void ProgramViewController::playFromVideoPlatform(const TVProgramPtr& program, const Value& entry) {
    auto& settings = Settings::shared();
    showLoading();
    Value first = Value::object();
    first["partnerid"] = settings.string("telvix.partnerid");
    first["channelid"] = entryText(entry, "channelId");
    first["contentid"] = entryText(entry, "contid");
    first["productid"] = settings.string("telvix.productid");
    first["ratelevel"] = "4";
    Value user = Value::object();
    user["Id_type"] = "1";
    user["userid"] = TelvixGlobals::sharedInstance().phoneNum();
    user["nettype"] = "5";
    user["ipaddress"] = settings.string("telvix.ipaddress");
    auto self = sharedAs<ProgramViewController>();
    auto failed = [self](const std::string&) {
        self->hideLoading();
        self->p_handleNetworkError();
    };
    auto provider = TVDataProvider::sharedInstance();
    if (isLivePlayWithStartTimeEndTime(program->startTime, program->endTime)) {
        provider->getOrbiskPlayUrlOtherParameterCompletionFailure(
            first, user,
            [self, program](const std::string& address) {
                program->programUrl = address;
                self->askDelegate(program, program->programName.value_or(""));
                self->hideLoading();
            },
            failed);
        return;
    }
    Value replay = first;
    for (auto it = user.begin(); it != user.end(); ++it) replay[it.key()] = *it;
    if (auto begin = dateConvert(program->startTime)) replay["playbackbegin"] = *begin;
    if (auto end = dateConvert(program->endTime)) replay["playbackend"] = *end;
    provider->getOrbiskPlayBackUrlCompletionFailure(
        replay,
        [self, program](const Value& reply) {
            program->programUrl = reply.is_object() ? TVRecordText(reply, "playurl") : std::nullopt;
            self->askDelegate(program, program->programName.value_or(""));
            self->hideLoading();
        },
        failed);
}

void ProgramViewController::p_selectCurrentPlayingProgram() {
    auto self = sharedAs<ProgramViewController>();
    std::weak_ptr<TVDetailDateViewController> pager = detailDateController_;
    dispatchDelayed([self, pager] {
        if (auto p = pager.lock()) p->selectProgramForList(self->currentPlayingProgram_, self->playableListArray_);
    });
}

std::optional<Date> ProgramViewController::dateFromString(const std::string& text) {
    return DateFormatter("yyyy-MM-dd HH:mm").dateFromString(text);
}

bool ProgramViewController::isLivePlayWithStartTimeEndTime(const std::optional<std::string>& start,
                                                           const std::optional<std::string>& end) {
    auto from = start ? dateFromString(*start) : std::nullopt;
    auto to = end ? dateFromString(*end) : std::nullopt;
    if (!from || !to) return false;
    Date now = Date::now();
    return now > *from && now < *to;
}

std::optional<std::string> ProgramViewController::dateConvert(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    DateFormatter format("yyyy-MM-dd HH:mm");
    auto date = format.dateFromString(*text);
    if (!date) return std::nullopt;
    format.setDateFormat("yyyyMMddHHmmss");
    return format.stringFromDate(*date);
}

std::optional<std::size_t> ProgramViewController::currentIndex() const {
    auto it = std::find(playableListArray_.begin(), playableListArray_.end(), currentPlayingProgram_);
    if (!currentPlayingProgram_ || it == playableListArray_.end()) return std::nullopt;
    return std::size_t(it - playableListArray_.begin());
}

bool ProgramViewController::hasNextVideo() {
    auto i = currentIndex();
    return i && *i + 1 < playableListArray_.size() &&
           TVDetailProgramListViewController::isWatchable(*playableListArray_[*i + 1]);
}

bool ProgramViewController::hasPrevVideo() {
    auto i = currentIndex();
    return i && *i > 0 && TVDetailProgramListViewController::isWatchable(*playableListArray_[*i - 1]);
}

void ProgramViewController::playNextVideo() {
    auto i = currentIndex();
    if (i && *i + 1 < playableListArray_.size())
        p_playProgramInListFromUI(playableListArray_[*i + 1], playableListArray_, false);
}

void ProgramViewController::playPrevVideo() {
    auto i = currentIndex();
    if (i && *i > 0) p_playProgramInListFromUI(playableListArray_[*i - 1], playableListArray_, false);
}

namespace {
const RegisterViewController<ProgramViewController> registeredProgramViewController(ProgramViewController::kClassName);
}
