#include <filesystem>

#include <gtest/gtest.h>

#include "TelvixLibrary/live/LocalTVStationManager.h"
#include "TelvixLibrary/live/OrbiskHttpHeaderManage.h"
#include "TelvixLibrary/live/TVDataProvider.h"
#include "TelvixLibrary/tests/TelvixTestSupport.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/TimeZone.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpHeaders.h"
#include "sandbox/CertificateAuthority.h"
#include "sandbox/iptv/IptvStandIn.h"

#include <spdlog/sinks/ostream_sink.h>
#include <functional>
#include <sstream>

using namespace platform;
using sandbox::IptvStandIn;
using sandbox::Reply;

namespace {

// Drops the seconds, so 10:15:42 gives a text ending in "10:15". The record tests rely on that
// rounding down, and the text has the shape of an Orbisk "StartTime".
std::string minuteText(Date date) { return DateFormatter("yyyy-MM-dd HH:mm").stringFromDate(date); }

// The first step of a play address, and a replay, as the programme screen fills them.
Value playForm() {
    // The partner and product ids are read from the settings at call time. The fixture does not
    // override them, so they come from the configured values.
    return Value{{"partnerid", Settings::shared().string("telvix.partnerid")}, {"channelid", "ob-101"},
                 {"contentid", "c101"}, {"productid", Settings::shared().string("telvix.productid")}, {"ratelevel", "4"}};
}
// Adds to the play form the subscriber and a one-hour window, 08:00 to 09:00 on 5 March 2017,
// written as fourteen digits without separators.
Value replayForm() {
    Value form = playForm();
    form["userid"] = "13800000000";
    form["playbackbegin"] = "20170305080000";
    form["playbackend"] = "20170305090000";
    return form;
}

// Gives each test its own server, provider and error slot. The slots are captured by reference in
// callbacks, so a test has to wait for its requests before its locals go out of scope.
class TelvixGuideTest : public ::testing::Test {
protected:
    void SetUp() override {
        telvixtest::trustSandbox();
        server.start();
        auto& settings = Settings::shared();
        settings.set("telvix.guide_base_url", server.url("/epg/"));
        settings.set("telvix.lookback_base_url", server.url("/lookback/"));
        settings.set("telvix.orbisk_base_url", server.url("/orbisk"));
        settings.set("telvix.video_api_base_url", server.url("/video"));
        provider = std::make_shared<TVDataProvider>();
    }
    void TearDown() override {
        server.stop();
        // The settings object outlives the fixture. Without this, later tests in the process would
        // still be sent to a server that has stopped.
        Settings::shared().clearOverrides();
    }
    template <class T>
    static void wait(const std::optional<T>& slot) {
        // The lambda looks at the slot again on each poll. ASSERT_TRUE needs a function returning
        // void, and it ends this helper rather than the test that called it.
        ASSERT_TRUE(telvixtest::waitFor([&] { return slot.has_value(); }));
    }
    // The returned block writes to the fixture through "this". Requests of one test share the
    // slot, so a later error replaces an earlier one, and a test that expects an error resets the
    // slot first.
    TVDataProvider::Failure fails() {
        return [this](const std::string& error) { failure = error; };
    }

    IptvStandIn server;
    std::shared_ptr<TVDataProvider> provider;
    std::optional<std::string> failure;
};

}  // namespace

TEST_F(TelvixGuideTest, ChannelsKeepTheirOrderWithEveryLogoFolderRenamed) {
    std::optional<std::vector<TVStation>> stations;
    provider->getTVListWithCompletionFailure([&](std::vector<TVStation> s) { stations = std::move(s); }, fails());
    wait(stations);
    ASSERT_EQ(stations->size(), 3u);
    EXPECT_EQ((*stations)[0].uuid, "kestal-1");
    // The folder name stands twice in this path and both places must read "logoDiz", so renaming
    // just the first match would fail here.
    EXPECT_EQ((*stations)[1].logo, server.url("/logoDiz/news/logoDiz/13.png"));
    EXPECT_EQ((*stations)[1].usable, 1);
    EXPECT_FALSE((*stations)[2].logo);
    EXPECT_FALSE((*stations)[2].onplay);  // null is absent
    // An absent field is left out of the dictionary altogether instead of being written back as
    // null.
    EXPECT_FALSE((*stations)[2].dictionaryRepresentation().contains("logo"));
    auto sent = server.decoded(IptvStandIn::kChannelsPath);
    // The server's record proves that one call makes one request. The template id is checked there
    // because the reply would not show it.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].fields["templateId"], "99999");
}

TEST_F(TelvixGuideTest, DaysArriveOldestFirstFromEitherTemplate) {
    std::optional<std::vector<TVStationDetail>> phone, box;
    // Both requests are in flight together. They go to different paths, so the records at the end
    // can be told apart whichever arrives first.
    provider->getProgramListForUUIDCompletionFailure("kestal-1", [&](auto d) { phone = std::move(d); }, fails());
    provider->getProgramListForUUIDFromBoxCompletionFailure("kestal-1", [&](auto d) { box = std::move(d); }, fails());
    wait(phone), wait(box);
    ASSERT_EQ(phone->size(), 2u);
    // Strictly less, so the two days must differ as well as be in order.
    EXPECT_LT((*phone)[0].playDateDouble(), (*phone)[1].playDateDouble());
    // A day whose "programs" is one dictionary holds it.
    ASSERT_EQ((*phone)[0].programs.size(), 1u);
    EXPECT_EQ((*phone)[0].programs[0].programName, "早间新闻");
    // Programmes in start order; the first "play" one is on air.
    const auto& later = (*phone)[1];
    ASSERT_EQ(later.programs.size(), 2u);
    EXPECT_EQ(later.programs[0].programId, 2002);
    // On air is the programme that can be played. The second one of that day cannot be played but
    // can be replayed, which shows that the two answers are decided separately.
    EXPECT_EQ(later.onlineProgram()->programId, 2002);
    EXPECT_TRUE(later.programs[0].canPlay());
    EXPECT_FALSE(later.programs[1].canPlay());
    EXPECT_TRUE(later.programs[1].canReplay());
    EXPECT_EQ(box->size(), 2u);
    // The phone and box lists differ in template id as well as in path, so swapping either one
    // breaks these two lines.
    EXPECT_EQ(server.decoded(IptvStandIn::kDaysPath)[0].fields["templateId"], "99999");
    EXPECT_EQ(server.decoded(IptvStandIn::kBoxDaysPath)[0].fields["templateId"], "0282");
}

TEST_F(TelvixGuideTest, TheServerTimeSetsTheOffsetOfDisplayedStarts) {
    // Until a server time has arrived the offset is zero, and displayed starts are shown
    // uncorrected.
    EXPECT_EQ(provider->serverTimeOffset(), 0);
    // Second 0 of 1970 is midnight in UTC and therefore eight in the morning at UTC+8.
    TVProgram midnight = TVProgram::modelObjectWithDictionary(Value{{"startTime", 0}});
    EXPECT_EQ(midnight.displayedStartTime(), "8:00");  // UTC+8, no leading zero
    // The server's clock is set one hour behind. The offset is local time minus server time, so it
    // comes out as plus 3600 and not minus.
    server.setReply(IptvStandIn::kServerTimePath,
                    Value{{"serverTime", static_cast<long long>(Date::now().timeIntervalSince1970()) - 3600}});
    bool answered = false;
    provider->getServerTimeWithCompletionFailure([&] { answered = true; }, fails());
    // Polls the offset itself, since the completion block is not called in this case, as the last
    // line of the test pins down.
    ASSERT_TRUE(telvixtest::waitFor([&] { return provider->serverTimeOffset() != 0; }));
    // The reply is cut to whole seconds and made before the request is sent. If it is made at
    // 1000.7 and read at 1001.0, the offset is 3601, hence the tolerance of 2.
    EXPECT_NEAR(provider->serverTimeOffset(), 3600, 2);
    EXPECT_FALSE(answered);
}

TEST_F(TelvixGuideTest, CurrentAndNextProgrammes) {
    std::optional<Value> current, next;
    // Current and next go to the same path and differ in their "action" field. Next also names the
    // programme it follows, here 2002.
    auto task = provider->getCurrentProgramCompletionFailure("kestal-1", [&](const Value& v) { current = v; }, fails());
    EXPECT_TRUE(task);
    provider->getNextProgramProgramIDCompletionFailure("kestal-1", "2002", [&](const Value& v) { next = v; }, fails());
    wait(current), wait(next);
    EXPECT_EQ((*current)["programName"], "午间新闻");
    EXPECT_EQ((*next)["programName"], "晚间新闻");
    auto sent = server.decoded(IptvStandIn::kProgramPath);
    ASSERT_EQ(sent.size(), 2u);
    // After the swap, index 0 is the "cur" request and index 1 the "next" one, which the checks
    // below depend on.
    if (sent[0].fields["action"] == "next") std::swap(sent[0], sent[1]);  // sent together: either came first
    EXPECT_EQ(sent[0].fields["action"], "cur");
    EXPECT_EQ(sent[1].fields["curprogramId"], "2002");
}

TEST_F(TelvixGuideTest, TheOrbiskListAndItsPlaybills) {
    std::optional<Value> withoutDate, dated;
    // Without a date the address must carry no query at all, not an empty "date=".
    provider->getOrbiskTvListWithDateCompletionFailure(std::nullopt, [&](const Value& v) { withoutDate = v; }, fails());
    wait(withoutDate);
    auto requests = server.requests(IptvStandIn::kOrbiskListPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].query, "");
    // Sent after the first request has been answered, so the dated request is sure to be the
    // second one in the server's record.
    provider->getOrbiskTvListWithDateCompletionFailure(Date::now(), [&](const Value& v) { dated = v; }, fails());
    wait(dated);
    EXPECT_EQ(server.requests(IptvStandIn::kOrbiskListPath)[1].query, "date=" + TVDataProvider::stringFromDate(Date::now()));
    ASSERT_TRUE(withoutDate->is_array());

    std::optional<std::vector<TVStationDetail>> days;
    // The list entry is handed on as it came. Its channel decides the playbill address, which the
    // last line of the test finds under ob-101.
    provider->getOrbiskProgramListCompletionFailure((*withoutDate)[0], [&](auto d) { days = std::move(d); }, fails());
    wait(days);
    // The stand-in's playbill runs from four days ago to tomorrow: today and the three before stay.
    ASSERT_EQ(days->size(), 4u);
    EXPECT_EQ(days->back().playDate, DateFormatter("yyyyMMdd").stringFromDate(Date::now()));
    EXPECT_EQ(days->back().displayedWeekDay(), "今天");
    EXPECT_EQ(days->back().displayedDate(), DateFormatter("MM-dd").stringFromDate(Date::now()));
    ASSERT_EQ(days->front().programs.size(), 3u);
    EXPECT_EQ(days->front().programs[0].objecttType, "1");
    // The front day is three days ago, so none of its three programmes can be on air.
    EXPECT_FALSE(days->front().onlineProgram());
    EXPECT_EQ(server.decoded("/orbisk/playbill/ob-101/playbill.xml").size(), 1u);
}

// Builds records straight from dictionaries, without a server, to pin how the two sources differ
// in shape, order and missing fields.
TEST(TelvixGuideRecordsTest, DaysAndProgrammesOfBothSources) {
    // An Orbisk "Play" that is one dictionary gives no programme.
    auto single = TVStationDetail::initWithOrbiskDictionary(
        Value::parse(R"({"PlayDay":"20170305","PlayLists":{"Play":{"PlayName":"x","StartTime":"2017-03-05 08:00"}}})"));
    // Unlike the guide's "programs", where a lone dictionary counts as a list of one, a lone
    // Orbisk "Play" is ignored.
    EXPECT_TRUE(single.programs.empty());
    // Orbisk programmes are ordered by their parsed start.
    auto day = TVStationDetail::initWithOrbiskDictionary(Value::parse(R"({"PlayDay":"20170305","PlayLists":{"Play":[
        {"PlayName":"b","StartTime":"2017-03-05 10:00"},{"PlayName":"a","StartTime":"2017-03-05 09:00"}]}})"));
    ASSERT_EQ(day.programs.size(), 2u);
    // The reply lists "b" at 10:00 before "a" at 09:00, so "a" can come first only through
    // sorting.
    EXPECT_EQ(day.programs[0].programName, "a");
    EXPECT_EQ(day.displayedDate(), "03-05");

    // Rounded down to the minute, this start is now or up to a minute ago, so the programme has
    // begun.
    auto thisMinute = TVProgram::modelObjectWithOrbiskDictionary(Value{{"StartTime", minuteText(Date::now())}});
    // At 10:15:42 this gives 10:16, which is 18 seconds ahead. A minute added before rounding down
    // still lands after the present moment.
    auto nextMinute = TVProgram::modelObjectWithOrbiskDictionary(Value{{"StartTime", minuteText(Date::now() + 60)}});
    EXPECT_TRUE(thisMinute.canPlay());
    EXPECT_FALSE(nextMinute.canPlay());
    // A programme that can be played live is not offered as a replay at the same time.
    EXPECT_FALSE(thisMinute.canReplay());

    // A null name is read as absent and a missing id as 0. Whether it can be played follows from
    // "urlType", so the gaps do not matter there.
    auto nulls = TVProgram::modelObjectWithDictionary(Value::parse(R"({"programName":null,"urlType":"play"})"));
    EXPECT_FALSE(nulls.programName);
    EXPECT_EQ(nulls.programId, 0);
    EXPECT_TRUE(nulls.canPlay());
    EXPECT_FALSE(nulls.canReplay());
    // The number goes in as 1234.0 and must come back from the archive as the integer 1234. A
    // field that was never set must still be absent after the round trip.
    auto archived = TVProgram::initWithCoder(TVProgram::modelObjectWithDictionary(Value{{"programId", 1234.0}}).encodeWithCoder());
    EXPECT_EQ(archived.programId, 1234);
    EXPECT_FALSE(archived.objecttType);
}

TEST(TelvixRecentStationsTest, PlaysAreKeptMostRecentFirstAcrossARestart) {
    auto folder = Files::cachesDir() / "recent-test";
    // Clears what an earlier run left behind. An old list in this folder would break the check
    // that the first manager starts empty.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto station = [](const char* uuid) { return TVStation::modelObjectWithDictionary(Value{{"uuid", uuid}, {"channelName", uuid}}); };
    {
        // The inner scope ends this manager before another one opens the same folder, so what the
        // second one shows must have come from disk.
        LocalTVStationManager recent(folder.string());
        EXPECT_TRUE(recent.visitedStations().empty());
        recent.addVisitedStation(station("A"));
        recent.addVisitedStation(station("B"));
        // Visiting A again moves it to the front instead of adding a second entry: A, B, A leaves
        // A, B.
        recent.addVisitedStation(station("A"));
        ASSERT_EQ(recent.visitedStations().size(), 2u);
        EXPECT_EQ(recent.visitedStations()[0].uuid, "A");
        // Resets the flag so that the check below speaks for the next two calls alone. Neither may
        // mark the list as changed.
        recent.setChanged(false);
        // This entry has a "channelId" but no "uuid", and it is not taken into the list.
        recent.addVisitedStation(Value{{"channelId", "ob-101"}});  // a video-platform channel entry
        // Removing a station that is not in the list leaves both the list and the flag as they
        // were.
        recent.removeVisitedStation(station("Z"));
        EXPECT_FALSE(recent.changed());
        EXPECT_EQ(recent.visitedStations().size(), 2u);
    }
    LocalTVStationManager restarted(folder.string());
    ASSERT_EQ(restarted.visitedStations().size(), 2u);
    EXPECT_EQ(restarted.visitedStations()[0].uuid, "A");
    EXPECT_EQ(restarted.visitedStations()[1].uuid, "B");
    EXPECT_FALSE(restarted.visitedStations()[0].onPlayGotDate);

    // A file that does not decode, or a folder in its place (every save was
    // refused), is kept aside; the list starts empty and is saved again.
    const auto file = folder / LocalTVStationManager::kFileName;
    // Each entry puts something unreadable where the list file belongs: first a plain text, then a
    // folder that is not empty. They run inside the loop, after the old file has been removed.
    const std::function<void()> damages[] = {
        [&] { Files::writeAtomically(file, std::string_view("not a property list")); },
        [&] { std::filesystem::create_directories(file / "inside"); },
    };
    for (std::size_t i = 0; i < std::size(damages); ++i) {
        SCOPED_TRACE(i);
        // Clears the good list saved by the step before. remove_all handles a file and a folder
        // alike, so the same line serves both cases.
        std::filesystem::remove_all(file);
        damages[i]();
        {
            // Loading moves the damaged item aside, which frees the name for the save of "C". The
            // scope ends before the result is read back.
            LocalTVStationManager damaged(folder.string());
            EXPECT_TRUE(damaged.visitedStations().empty());
            damaged.addVisitedStation(station("C"));
        }
        // Works on a copy, since += changes the path in place. It appends to the file name without
        // adding a separator, as /= would.
        auto aside = file;
        // Items set aside in earlier rounds stay in the folder, so the number goes up: round 0
        // leaves ".damaged-1" and round 1 ".damaged-2".
        aside += ".damaged-" + std::to_string(i + 1);
        EXPECT_TRUE(std::filesystem::exists(aside));
        LocalTVStationManager again(folder.string());
        ASSERT_EQ(again.visitedStations().size(), 1u);
        EXPECT_EQ(again.visitedStations()[0].uuid, "C");
    }
}

TEST_F(TelvixGuideTest, SignedPlayAddresses) {
    EXPECT_EQ(OrbiskHttpHeaderManage::getAuthorization(), R"(WSSE realm="SDP",profile="UsernameToken",type="Appkey")");
    std::string a = OrbiskHttpHeaderManage::getXWSSE(), b = OrbiskHttpHeaderManage::getXWSSE();
    auto nonceOf = [](const std::string& h) {
        // Skips the seven characters of Nonce=" so that "at" stands on the first character of the
        // value, which runs up to the next quote.
        auto at = h.find("Nonce=\"") + 7;
        return h.substr(at, h.find('"', at) - at);
    };
    // Two headers made one after the other must not share a nonce, because the platform refuses
    // one it has already accepted.
    EXPECT_NE(nonceOf(a), nonceOf(b));
    EXPECT_EQ(nonceOf(a).size(), 32u);
    EXPECT_EQ(nonceOf(a).find_first_not_of("0123456789abcdef"), std::string::npos);
    // Sixteen is the length of PasswordDigest=" including its quote.
    auto digestAt = a.find("PasswordDigest=\"") + 16;
    std::string digest = a.substr(digestAt, a.find('"', digestAt) - digestAt);
    // 32 bytes in Base64 take 44 characters: ten full groups of three bytes give 40, and the last
    // two bytes give three more and one "=".
    EXPECT_EQ(digest.size(), 44u);
    EXPECT_EQ(digest.back(), '=');
    // The creation time ends in "Z", so it is marked as UTC.
    EXPECT_NE(a.find("Z\""), std::string::npos);

    // The live address: the POST, then the GET of its "playurl", redirected to the stream.
    std::optional<std::string> live;
    OrbiskHttpHeaderManage::getOrbiskPlayUrlWithParameterOtherParameterCompletionFailure(
        playForm(), Value{{"userid", "13800000000"}}, [&](const std::string& url) { live = url; },
        fails());
    wait(live);
    EXPECT_EQ(*live, server.url(IptvStandIn::kLiveStreamPath));
    // The user id was passed in the second dictionary, not in the play form, and must still reach
    // the play address request.
    EXPECT_EQ(server.decoded(IptvStandIn::kPlayUrlPath)[0].fields["userid"], "13800000000");

    // A refused address reaches the failure block.
    server.setReply(IptvStandIn::kPushUserInfoPath, Value{{"resultcode", "7"}});
    // An error left from before would satisfy wait() at once, so the slot is emptied before the
    // call that should fail.
    failure.reset();
    OrbiskHttpHeaderManage::getOrbiskPlayUrlWithParameterOtherParameterCompletionFailure(
        playForm(), Value::object(), [&](const std::string& url) { live = url; }, fails());
    wait(failure);

    // A replay reply without "playurl" reaches the completion unchanged.
    server.setReply(IptvStandIn::kPlayBackPath, Value{{"resultcode", "3"}});
    std::optional<Value> replay;
    provider->getOrbiskPlayBackUrlCompletionFailure(replayForm(), [&](const Value& v) { replay = v; }, fails());
    wait(replay);
    EXPECT_EQ(*replay, Value({{"resultcode", "3"}}));
}

TEST_F(TelvixGuideTest, TheVideoPlatformRefusesAWrongDigestAStaleTimeAndAUsedNonce) {
    auto& settings = Settings::shared();
    // Sends a replay request with a given signature header, past the manager's own sending code,
    // so that a test can choose each part of the signature. fetch() blocks, so the status can be
    // returned directly.
    auto post = [&](const std::string& wsse) {
        HttpRequest request;
        request.method = "POST";
        request.url = server.url(IptvStandIn::kPlayBackPath);
        request.headers.set("Authorization", OrbiskHttpHeaderManage::getAuthorization());
        request.headers.set("X-WSSE", wsse);
        request.headers.set("Content-Type", "application/json");
        request.body = toBytes(replayForm().dump());
        return HttpClient::fetch(std::move(request)).response->status;
    };
    // The quoted T and Z are literal letters. Z promises UTC, so the formatter is given that zone
    // instead of the local one.
    DateFormatter utc("yyyy-MM-dd'T'HH:mm:ss'Z'", TimeZone::utc());
    std::string key = settings.string("telvix.orbisk_app_key"), secret = settings.string("telvix.orbisk_app_secret");
    std::string nonce = OrbiskHttpHeaderManage::getNonce();
    // Key, time and nonce are in order here. Just the secret is wrong, so the refusal must come
    // from the digest.
    EXPECT_EQ(post(OrbiskHttpHeaderManage::xwsseFor(nonce, utc.stringFromDate(Date::now()), key, "0000000000000000")), 401);
    // The secret is right and the nonce new, so the age of 301 seconds is the one ground for
    // refusal.
    EXPECT_EQ(post(OrbiskHttpHeaderManage::xwsseFor(OrbiskHttpHeaderManage::getNonce(), utc.stringFromDate(Date::now() - 301), key, secret)), 401);
    // Uses the nonce of the first, refused request again. The 200 shows that a refusal does not
    // use a nonce up, while the 401 that follows shows that an accepted request does.
    std::string fresh = OrbiskHttpHeaderManage::xwsseFor(nonce, utc.stringFromDate(Date::now()), key, secret);
    EXPECT_EQ(post(fresh), 200);
    EXPECT_EQ(post(fresh), 401);  // the same nonce again
}

// The sandbox's guide is always about today and yesterday, and every channel
// of either list has a picture to show.
TEST_F(TelvixGuideTest, TheStandInsGuideIsAboutTodayAndItsChannelLogosAreServed) {
    std::optional<std::vector<TVStationDetail>> days;
    provider->getProgramListForUUIDCompletionFailure("kestal-1", [&](auto d) { days = std::move(d); }, fails());
    wait(days);
    ASSERT_EQ(days->size(), 2u);
    DateFormatter day("MM-dd");
    EXPECT_EQ(days->back().displayedDate(), day.stringFromDate(Date::now()));
    // 86400 seconds back from now is the same time yesterday, which gives the older of the two
    // days.
    EXPECT_EQ(days->front().displayedDate(), day.stringFromDate(Date::now() - 86400));
    EXPECT_EQ(minuteText(Date::fromTimeIntervalSince1970(days->back().programs.front().startTimeDouble())),
              DateFormatter("yyyy-MM-dd").stringFromDate(Date::now()) + " 12:00");

    std::optional<std::vector<TVStation>> stations;
    provider->getTVListWithCompletionFailure([&](std::vector<TVStation> s) { stations = std::move(s); }, fails());
    wait(stations);
    std::vector<std::string> pictures;
    for (const auto& station : *stations)
        if (station.logo) pictures.push_back(*station.logo);
    // Orbisk pictures are addressed by host, channel image path and a size name added behind it,
    // unlike the guide's logos, which arrive as full addresses.
    for (const char* channel : {"/images/ob-101.png", "/images/ob-102.png"})
        pictures.push_back(provider->getOrbiskHost() + channel + "/_IPHONE.png");
    // Two of the three guide stations have a logo, and two Orbisk pictures are added. The count
    // keeps the loop below from passing on an empty list.
    ASSERT_EQ(pictures.size(), 4u);
    for (const auto& address : pictures) {
        HttpRequest request;
        request.url = address;
        auto result = HttpClient::fetch(std::move(request));
        // A failed connection leaves no response at all, so this has to stop the test before the
        // lines below read through it.
        ASSERT_TRUE(result.response) << address;
        EXPECT_EQ(result.response->status, 200) << address;
        EXPECT_EQ(result.response->headers.value("Content-Type"), "image/png") << address;
    }
}

// The video platform as its Parts give it, on plain HTTP: both steps of the
// live address and the replay go where the setting and the reply say, and the
// subscriber's number stays out of the log. Over HTTPS the chain is checked.
TEST_F(TelvixGuideTest, PlayAndReplayAddressesOverPlainHttpAndVerifiedHttps) {
    sandbox::StandInServer::Options http;
    http.scheme = sandbox::StandInServer::Scheme::Http;
    // A second server beside the fixture's own. Just the video address is pointed at it, so guide
    // and Orbisk calls would still go to the first one.
    IptvStandIn plain(http);
    plain.start();
    Settings::shared().set("telvix.video_api_base_url", plain.url("/video"));
    static std::ostringstream lines;  // outlives the logger, which later tests keep
    auto logger = std::make_shared<spdlog::logger>("guide", std::make_shared<spdlog::sinks::ostream_sink_mt>(lines));
    // The lowest level lets every message through, so a number written in a debug line would be
    // caught as well.
    logger->set_level(spdlog::level::trace);
    Log::setSystem(logger);

    std::optional<std::string> live;
    OrbiskHttpHeaderManage::getOrbiskPlayUrlWithParameterOtherParameterCompletionFailure(
        playForm(), Value{{"userid", "13800000000"}}, [&](const std::string& url) { live = url; },
        fails());
    wait(live);
    EXPECT_EQ(*live, plain.url(IptvStandIn::kLiveStreamPath));
    // rfind with start position 0 can match at the beginning alone, so this checks the prefix: the
    // stream address must not have changed to HTTPS.
    EXPECT_EQ(live->rfind("http://", 0), 0u);
    ASSERT_EQ(plain.decoded(IptvStandIn::kPlayUrlPath).size(), 1u);
    EXPECT_EQ(plain.decoded(IptvStandIn::kPlayUrlPath)[0].fields["userid"], "13800000000");

    std::optional<Value> replay;
    provider->getOrbiskPlayBackUrlCompletionFailure(replayForm(), [&](const Value& v) { replay = v; }, fails());
    wait(replay);
    ASSERT_EQ(plain.decoded(IptvStandIn::kPlayBackPath).size(), 1u);
    // Looked up after the live and the replay call have both ended, since each of them carried the
    // number. The server did receive it, so its absence here concerns the log alone.
    EXPECT_EQ(lines.str().find("13800000000"), std::string::npos) << lines.str();
    plain.stop();

    // A platform on HTTPS with a certificate no trusted authority issued: refused.
    sandbox::CertificateAuthority stranger("Unknown TV CA");
    sandbox::StandInServer::Options https;
    // The certificate names the local host and the loopback address, so the names fit and the
    // unknown issuer is what gets it refused.
    https.certificate = stranger.issueServerCertificate({"localhost"}, {"127.0.0.1"});
    IptvStandIn untrusted(https);
    untrusted.start();
    Settings::shared().set("telvix.video_api_base_url", untrusted.url("/video"));
    failure.reset();
    OrbiskHttpHeaderManage::getOrbiskPlayUrlWithParameterOtherParameterCompletionFailure(
        playForm(), Value{{"userid", "13800000000"}}, [&](const std::string& url) { live = url; },
        fails());
    wait(failure);
    // The connection has to fail before a request is sent, so the subscriber's data never reaches
    // this server.
    EXPECT_TRUE(untrusted.decoded().empty());
    untrusted.stop();
}
