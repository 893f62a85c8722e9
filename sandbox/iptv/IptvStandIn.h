#pragma once
// The IPTV platform on loopback, one HTTPS server for all its base
// addresses, told apart by path: device registration, the boot switches
// (under "/Zorvel-server"), the user service's three GETs, the service
// facade's chat identity, the start images, the programme guide ("/epg/"),
// its look-back server ("/lookback/"), the Orbisk list and playbills
// ("/orbisk/"), the video platform ("/video/": each request signed with a
// UsernameToken whose digest, time and nonce it checks) and short playlists
// ("/media/", only for the "User-Agent" "###MOBILE"), the catalogue's menu
// and movie lists (XML, the first page of a category cut to its page size)
// and the image server's carousel list. It checks each request as
// the platform does (the 15 registration keys, each user-service query, the
// validate code of the setting "telvix.validate_code", the getJid form),
// answers a malformed one with 400, and otherwise replies from
// sandbox/fixtures/iptv/ ("{base}" there becomes this server's address) or
// from what a test set.
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "sandbox/StandInServer.h"

namespace sandbox {

struct IptvRequest {
    std::string path;
    platform::Value fields;  // the JSON body, the form or the query, as an object of texts
};

class IptvStandIn : public StandInServer {
public:
    ~IptvStandIn() override { stop(); }
    static constexpr const char* kRegisterPath = "/Kwandel-duva-mobile-api/mobile/register.json";
    static constexpr const char* kBootPath = "/Zorvel-server/Zorvel/btnfun/findList";
    static constexpr const char* kAnonymousLoginPath = "/box_api/userservice/anonymous/login";
    static constexpr const char* kUserLoginPath = "/box_api/userservice/user/login";
    static constexpr const char* kRegisterUserPath = "/box_api/userservice/registeruser";
    static constexpr const char* kGetJidPath = "/Kwandel-ms-facade/getJid";
    static constexpr const char* kImagesPrefix = "/images/";
    static constexpr const char* kChannelsPath = "/epg/kwandel-lvoms-epg/epg/getChannels.shtml";
    static constexpr const char* kDaysPath = "/epg/kwandel-lvoms-epg/epg/getAllDayPrograms.shtml";
    static constexpr const char* kBoxDaysPath = "/lookback/kwandel-lvoms-epg/epg/getAllDayPrograms.shtml";
    static constexpr const char* kServerTimePath = "/epg/kwandel-replay/getServerTime.jsp";
    static constexpr const char* kProgramPath = "/epg/kwandel-replay/getProgram.jsp";
    static constexpr const char* kOrbiskListPath = "/orbisk/zorvel/getProgramList";
    static constexpr const char* kPlaybillPath = "playbill.xml";  // the key of its scripted replies
    static constexpr const char* kPushUserInfoPath = "/video/streamingapi/getPushUserInfoUrl/v1";
    static constexpr const char* kPlayBackPath = "/video/getplaybackurl";
    static constexpr const char* kPlayUrlPath = "/video/playurl";
    static constexpr const char* kLiveStreamPath = "/media/live.m3u8";
    static constexpr const char* kOnDemandPathPrefix = "/media/vod-";  // then the seconds and ".m3u8"
    static constexpr const char* kUploadWatchDataPath = "/box_api/integration/pelix/uploadWatchData";
    static constexpr const char* kUploadWatchRecordPath = "/box_api/integration/pelix/uploadWatchRecord";
    // Watch-to-earn: three form reads and the claim (encrypted like the watch uploads).
    static constexpr const char* kLevelInfoPath = "/box_api/integration/pelix/getLevelInfo";
    static constexpr const char* kCoinInfoPath = "/box_api/integration/pelix/getCoinInfo";
    static constexpr const char* kCoinHistoryPath = "/box_api/integration/pelix/getCoinHistory";
    static constexpr const char* kExchangePath = "/box_api/integration/pelix/exchange";
    static constexpr const char* kMenuListPath = "/kwandel-epg/web/program!getMenuList.action";
    static constexpr const char* kMovieListPath = "/kwandel-epg/web/program!getMovieList.action";
    static constexpr const char* kMovieDetailPath = "/vezoz-epg/web/getMovieDetail.json";
    static constexpr const char* kRecommendListPath = "/images/kwandel/images/phone_application/recommendlist.xml";

    IptvStandIn();
    explicit IptvStandIn(Options options);

    // The JSON reply of a path from now on ("{base}" is replaced).
    void setReply(const std::string& path, const platform::Value& reply);
    // Replies of a path, in order, the last repeating (a dropped connection, a status...).
    void setRawReplies(const std::string& path, std::vector<Reply> replies);
    void clearReplies();

    // The requests that passed the checks, in order.
    std::vector<IptvRequest> decoded() const;
    std::vector<IptvRequest> decoded(const std::string& path) const;
    // Forgets the recorded and the decoded requests.
    void clearRecords();

    platform::Value fixtureReply(const std::string& path) const;

    // One path: its method, fixture and the check of what it receives.
    struct Route;

    // The JSON of a watch upload: upper-case hexadecimal of AES-128-CBC under
    // the settings "telvix.aes_key" and "telvix.aes_iv"; nothing, with why, when it is not.
    // The JSON record of an encrypted body; `plainText` gets its decrypted text.
    static std::optional<platform::Value> openWatchUpload(const std::string& body, std::string* why = nullptr,
                                                          std::string* plainText = nullptr);
    // Why a video-platform request is refused: its headers, digest, time or a used nonce.
    std::optional<std::string> checkVideoPlatformHeaders(const httplib::Request& request);
    // A route whose requests first pass the checks every path of the platform makes.
    void guardedRoute(const std::string& method, const std::string& path, Handler handler);
    // The claim as the server decides it for the claiming platform user's
    // account of claimAccount.json (by uid): a level its unexchanged time reaches and its remaining allowance of 500 covers, else code 1.
    platform::Value decideClaim(const platform::Value& fields);

private:
    void handle(const Route& route, const httplib::Request& request, httplib::Response& response);
    static void refuse(httplib::Response& response, const std::string& why, int status = 400);
    // Records the request and answers: a scripted reply, a test's JSON, `computed`, or the fixture.
    void answer(const httplib::Request& request, httplib::Response& response, const std::string& path,
                const std::string& fixture, platform::Value fields, platform::Value computed = platform::Value());
    std::optional<Reply> nextRawReply(const std::string& path);
    void serveImage(const httplib::Request& request, httplib::Response& response);
    // A fixture file of the folder by name, or 404.
    void serveFile(const char* folder, const std::string& name, const char* type, httplib::Response& response);
    // Records the request and answers a scripted reply or the XML fixture.
    void answerXml(const httplib::Request& request, httplib::Response& response, const std::string& path,
                   std::string xml);
    std::string withBase(std::string text) const;
    // By platform user, under mutex_; each read from the fixture on its first claim.
    std::map<std::string, platform::Value> claimAccounts_;
    // The coupons each platform user claimed in this run, by level, under mutex_.
    std::map<std::string, std::map<long, long>> claimedCoupons_;
    // The login's or registration's answer of the fixture at `path` for the
    // number: the sample subscribers' users by its cases, any other number a
    // platform user of its own, its uid made from the number.
    platform::Value platformUser(const std::string& path, const platform::Value& fields) const;
    // The history of coinHistory.json for the user, with their claims of this
    // run counted in the day's and the month's rows of the level.
    platform::Value coinHistory(const platform::Value& fields);
    // The video under "/media/" (IptvMedia.cpp): playlists and their segments.
    void serveMedia(const httplib::Request& request, httplib::Response& response);
    std::string mediaPlaylist(const httplib::Request& request) const;
    // The name a stream shows when its address names none: the channel whose
    // guide, or the title whose detail, was asked for last.
    void noteChosen(const std::string& path, const httplib::Request& request, const platform::Value& reply);
    std::string chosenName(bool film) const;
    std::string lastChannelUuid_, lastFilmName_;  // under mutex_

    mutable std::mutex mutex_;
    std::map<std::string, platform::Value> replies_;
    std::map<std::string, std::pair<std::vector<Reply>, std::size_t>> rawReplies_;
    std::vector<IptvRequest> decoded_;
    std::set<std::string> usedNonces_;
};

}  // namespace sandbox
