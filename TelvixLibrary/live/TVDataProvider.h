#pragma once
// Where the live-TV screens get the programme guide: the guide server (the
// channel list, a channel's days, the server time, the current and next
// programme), the look-back server (the days in the box template), the
// Orbisk list and its playbills, and the two Orbisk play addresses.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TelvixLibrary/live/TVStation.h"
#include "TelvixLibrary/live/TVStationDetail.h"
#include "TelvixLibrary/net/DataProvider.h"
#include "platform/foundation/Date.h"

class TVDataProvider : public DataProvider, public std::enable_shared_from_this<TVDataProvider> {
public:
    using Failure = std::function<void(const std::string& error)>;
    using Stations = std::function<void(std::vector<TVStation>)>;
    using Days = std::function<void(std::vector<TVStationDetail>)>;
    using Reply = std::function<void(const platform::Value& reply)>;

    static std::shared_ptr<TVDataProvider> sharedInstance();

    void getTVListWithCompletionFailure(Stations completion, Failure failure);
    void getProgramListForUUIDCompletionFailure(const std::string& uuid, Days completion, Failure failure);
    void getProgramListForUUIDFromBoxCompletionFailure(const std::string& uuid, Days completion, Failure failure);
    // Stores the offset of the device's clock from the server's; calls nothing back.
    void getServerTimeWithCompletionFailure(std::function<void()> completion, Failure failure);
    std::shared_ptr<platform::HttpTask> getCurrentProgramCompletionFailure(const std::string& uuid, Reply completion,
                                                                           Failure failure);
    std::shared_ptr<platform::HttpTask> getNextProgramProgramIDCompletionFailure(const std::string& uuid,
                                                                                 const std::string& programId,
                                                                                 Reply completion, Failure failure);
    void getOrbiskTvListWithDateCompletionFailure(std::optional<platform::Date> date, Reply completion,
                                                  Failure failure);
    // The channel's playbill: days from three days ago to today, oldest first.
    void getOrbiskProgramListCompletionFailure(const platform::Value& channel, Days completion, Failure failure);
    void getOrbiskPlayUrlOtherParameterCompletionFailure(const platform::Value& parameters,
                                                         const platform::Value& otherParameters,
                                                         std::function<void(const std::string&)> completion,
                                                         Failure failure);
    void getOrbiskPlayBackUrlCompletionFailure(const platform::Value& parameters, Reply completion, Failure failure);

    std::string getOrbiskHost() const;
    static std::string stringFromDate(platform::Date date);
    // Today or one of the three days before ("yyyyMMdd").
    static bool isThreeDaysAgo(const std::string& day);

    double serverTimeOffset() const { return serverTimeOffset_; }
    void setServerTimeOffset(double seconds) { serverTimeOffset_ = seconds; }

private:
    void getDays(const std::string& host, const std::string& templateId, const std::string& uuid, Days completion,
                 Failure failure);

    double serverTimeOffset_ = 0;
};
