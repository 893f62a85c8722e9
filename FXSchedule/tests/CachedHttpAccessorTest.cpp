#include "FXSchedule/tests/FXScheduleTestSupport.h"

#include <filesystem>

#include "FXSchedule/X/NIFAccessor/FXNIFHttpBaseAccessor.h"
#include "platform/foundation/Date.h"
#include "sandbox/generic/GenericHttpStandIn.h"

using namespace fxtest;
namespace fs = std::filesystem;

namespace {

// What one operation delivered: every callback dictionary, in order, and the threads.
struct Deliveries {
    std::mutex lock;
    std::vector<std::shared_ptr<FXDictionary>> infos;
    std::vector<bool> onMain;
    std::atomic<bool> finalSeen{false};
    Log handlerThreads;

    FXNIFHttpAccessorRequest::ResultCallback result() {
        return [this](const std::shared_ptr<FXDictionary>& info) {
            std::lock_guard guard(lock);
            infos.push_back(info);
            onMain.push_back(platform::RunLoop::isMainThread());
            auto final = info->objectForKeyAs<bool>(kFXNifRespDatIsFinal);
            if (final && *final) finalSeen = true;
        };
    }
    std::size_t count() {
        std::lock_guard guard(lock);
        return infos.size();
    }
    std::shared_ptr<FXDictionary> at(std::size_t i) {
        std::lock_guard guard(lock);
        return infos.at(i);
    }
};

bool flag(const std::shared_ptr<FXDictionary>& info, const char* key) {
    auto value = info->objectForKeyAs<bool>(key);
    return value && *value;
}

std::shared_ptr<FXNIFHttpAccessorResponse> responseOf(const std::shared_ptr<FXDictionary>& info) {
    return info->objectForKeyAs<FXNIFHttpAccessorResponse>(kFXNifHttpAccessorHttpResponseObject);
}

class CachedAccessorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sandbox::StandInServer::Options options;
        options.scheme = sandbox::StandInServer::Scheme::Http;
        server = new sandbox::GenericHttpStandIn(options);
        server->start();
    }
    static void TearDownTestSuite() {
        server->stop();
        delete server;
    }
    void SetUp() override {
        accessor->setBaseUrl(server->baseUrl());
        accessor->clearCacheWithZone("");  // the cache folder outlives a test
    }

    // A GET through the cache; `valid` marks network replies good to store.
    std::shared_ptr<FXNIFHttpAccessorRequest> request(const std::string& address, std::int32_t strategy,
                                                      const std::string& key, Deliveries& deliveries, bool valid = true,
                                                      std::int32_t contentType = 0) {
        auto r = FXNIFHttpAccessorRequest::request();
        accessor->fillAccessorRequestWithPathWithHeader(*r, address, {});
        r->setCacheStrategy(strategy);
        r->setCacheKey(key);
        r->setCacheContentType(contentType);
        r->setAccessorHandler(
            [valid](const std::shared_ptr<FXNIFHttpAccessorResponse>&, const std::shared_ptr<FXDictionary>& info) {
                if (valid) info->setObjectForKey(FXId(true), kFXNifRespDatIsValid);
            });
        r->setServiceResultCallback(deliveries.result());
        return r;
    }
    // Until the last delivery and the end of the operation (the cache is written in between).
    void send(const std::shared_ptr<FXNIFHttpAccessorRequest>& r, Deliveries& deliveries) {
        auto sequence = accessor->sendRequest(r);
        ASSERT_TRUE(waitFor([&] {
            return deliveries.finalSeen.load() && !accessor->operationProcessor().operationEffective(sequence);
        }));
    }
    bool stored(const std::string& key) {
        auto path = accessor->cachePathWithKeyZone(key, "");
        return path && fs::exists(*path);
    }

    static inline sandbox::GenericHttpStandIn* server = nullptr;
    std::shared_ptr<FXNIFHttpBaseAccessor> accessor = FXNIFHttpBaseAccessor::accessor();
};

}  // namespace

TEST_F(CachedAccessorTest, ACachedReplyComesFirstAndTheNetworkReplyAfterIt) {
    const std::string file = "files/page.txt?size=100";
    Deliveries first;
    send(request(file, FXNIFCacheThenNetwork, "page", first), first);
    ASSERT_EQ(first.count(), 1u);
    EXPECT_FALSE(first.at(0)->containsKey(kFXNifRespDatFrmCach));
    EXPECT_TRUE(first.at(0)->objectForKeyAs<platform::Date>(kFXNifRespRefrhDate));
    EXPECT_TRUE(stored("page"));

    Deliveries second;
    server->clearRequests();
    send(request(file, FXNIFCacheThenNetwork, "page", second), second);
    ASSERT_EQ(second.count(), 2u);
    auto cached = second.at(0);
    EXPECT_TRUE(flag(cached, kFXNifRespDatFrmCach));
    EXPECT_FALSE(cached->containsKey(kFXNifRespDatIsFinal));
    EXPECT_EQ(responseOf(cached)->statusCode(), 200);  // the stored status
    EXPECT_EQ(responseOf(cached)->responseString(), sandbox::GenericHttpStandIn::payload(100, "page.txt"));
    EXPECT_TRUE(flag(second.at(1), kFXNifRespDatIsFinal));
    EXPECT_FALSE(second.at(1)->containsKey(kFXNifRespDatFrmCach));
    auto sent = server->requests("/files/page.txt");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header("If-None-Match"), sandbox::GenericHttpStandIn::etag(100, "page.txt"));

    // A resend skips the cache altogether.
    Deliveries resend;
    server->clearRequests();
    auto again = request(file, FXNIFCacheThenNetwork, "page", resend);
    again->setIsResendRequest(true);
    send(again, resend);
    EXPECT_EQ(resend.count(), 1u);
    EXPECT_FALSE(server->requests("/files/page.txt").at(0).hasHeader("If-None-Match"));
}

TEST_F(CachedAccessorTest, CacheOnlyStrategiesAnswerFromTheCacheOrOnceEmpty) {
    Deliveries unstored;
    send(request("status/200", FXNIFCacheElseNetwork, "notValid", unstored, false), unstored);
    EXPECT_FALSE(stored("notValid"));  // only a reply marked valid is kept

    Deliveries fill;
    send(request("status/200", FXNIFCacheElseNetwork, "status", fill), fill);
    ASSERT_TRUE(stored("status"));
    server->clearRequests();
    Deliveries cached;
    send(request("status/200", FXNIFCacheElseNetwork, "status", cached), cached);
    ASSERT_EQ(cached.count(), 1u);
    EXPECT_TRUE(flag(cached.at(0), kFXNifRespDatFrmCach));
    EXPECT_TRUE(flag(cached.at(0), kFXNifRespDatIsFinal));
    EXPECT_EQ(responseOf(cached.at(0))->responseString(), "status 200");
    EXPECT_EQ(server->requestCount(), 0u);

    Deliveries empty;
    auto sequence = accessor->sendRequest(request("status/200", FXNIFCacheElseNetworkOrEmpty, "never stored", empty));
    ASSERT_TRUE(waitFor([&] { return empty.finalSeen.load(); }));
    ASSERT_EQ(empty.count(), 1u);
    auto info = empty.at(0);
    EXPECT_TRUE(flag(info, kFXNifHttpRespIsSucc));
    EXPECT_EQ(responseOf(info)->statusCode(), 0);
    EXPECT_EQ(responseOf(info)->responseString(), std::nullopt);
    EXPECT_FALSE(info->containsKey(kFXNifRespRefrhDate));
    EXPECT_FALSE(info->containsKey(kFXNifRespDatFrmCach));
    EXPECT_FALSE(accessor->operationProcessor().operationEffective(sequence));
    EXPECT_EQ(server->requestCount(), 0u);

    // Stored as text, asked for as bytes: the network answers.
    Deliveries mismatch;
    send(request("status/200", FXNIFCacheElseNetwork, "status", mismatch, true, 1), mismatch);
    EXPECT_EQ(server->requestCount(), 1u);
    EXPECT_FALSE(mismatch.at(0)->containsKey(kFXNifRespDatFrmCach));
}

TEST_F(CachedAccessorTest, ABytesEntryNeedsItsOwnBody) {
    Deliveries fill;
    send(request("files/b.bin?size=40", FXNIFCacheElseNetwork, "bytes", fill, true, 1), fill);
    auto path = *accessor->cachePathWithKeyZone("bytes", "");
    ASSERT_TRUE(fs::exists(path + "-nifd"));
    Deliveries cached;
    send(request("files/b.bin?size=40", FXNIFCacheElseNetwork, "bytes", cached, true, 1), cached);
    auto response = responseOf(cached.at(0));
    ASSERT_TRUE(response->responseData().has_value());
    const auto& data = *response->responseData();
    EXPECT_EQ(std::string(data.begin(), data.end()), sandbox::GenericHttpStandIn::payload(40, "b.bin"));

    // Stored again from an empty reply: the older body must not be taken for it.
    server->reply("GET", "/empty", sandbox::Reply::text(200, ""));
    auto refresh = request("empty", FXNIFCacheThenNetwork, "bytes", fill, true, 1);
    refresh->setIsResendRequest(true);
    fill.finalSeen = false;
    send(refresh, fill);
    EXPECT_FALSE(fs::exists(path + "-nifd"));
    server->clearRequests();
    Deliveries after;
    send(request("status/200", FXNIFCacheElseNetwork, "bytes", after, false, 1), after);
    EXPECT_EQ(server->requestCount(), 1u);
}

TEST_F(CachedAccessorTest, AddressesZonesAndClearing) {
    Deliveries full;
    send(request(server->url("/status/201").replace(0, 4, "HTTP"), FXNIFCacheNone, "", full), full);
    EXPECT_EQ(responseOf(full.at(0))->statusCode(), 201);
    Deliveries relative;
    send(request("status/202", FXNIFCacheNone, "", relative), relative);
    EXPECT_EQ(responseOf(relative.at(0))->statusCode(), 202);

    for (const char* key : {"one", "two"}) {
        Deliveries d;
        send(request("status/200", FXNIFCacheElseNetwork, key, d), d);
    }
    accessor->clearCacheWithZoneCacheKey("", "one");
    accessor->clearCacheWithZoneCacheKey("", "");
    EXPECT_FALSE(stored("one"));
    EXPECT_TRUE(stored("two"));
    accessor->clearCacheWithZone("");
    EXPECT_FALSE(stored("two"));
    EXPECT_FALSE(fs::exists(fs::path(*accessor->cachePathWithKeyZone("x", "")).parent_path() / "two"));

    // Keys and zones stay inside the cache folder.
    EXPECT_EQ(accessor->cachePathWithKeyZone("../escape", ""), std::nullopt);
    EXPECT_EQ(accessor->cachePathWithKeyZone("key", "../../Documents"), std::nullopt);
    Deliveries outside;
    send(request("status/200", FXNIFCacheElseNetwork, "../escape", outside), outside);
    EXPECT_FALSE(fs::exists(fs::path(*accessor->cachePathWithKeyZone("x", "")).parent_path().parent_path() / "escape"));
}

TEST_F(CachedAccessorTest, WithoutAResultBlockNothingRunsAndTheMainThreadCanBeAsked) {
    std::atomic<int> handled{0};
    auto silent = FXNIFHttpAccessorRequest::request();
    accessor->fillAccessorRequestWithPathWithHeader(*silent, "status/200", {});
    silent->setCacheStrategy(FXNIFCacheElseNetwork);
    silent->setCacheKey("silent");
    silent->setAccessorHandler([&](auto&, const std::shared_ptr<FXDictionary>& info) {
        ++handled;
        info->setObjectForKey(FXId(true), kFXNifRespDatIsValid);
    });
    auto sequence = accessor->sendRequest(silent);
    ASSERT_TRUE(waitFor([&] { return !accessor->operationProcessor().operationEffective(sequence); }));
    EXPECT_EQ(handled.load(), 0);
    EXPECT_FALSE(stored("silent"));

    Deliveries onMain;
    std::atomic<bool> handlerOnMain{true};
    auto r = request("status/200", FXNIFCacheNone, "", onMain);
    r->setServiceCallbackInMainThread(true);
    r->setAccessorHandler([&](auto&, auto&) { handlerOnMain = platform::RunLoop::isMainThread(); });
    send(r, onMain);
    EXPECT_FALSE(handlerOnMain.load());
    std::lock_guard guard(onMain.lock);
    EXPECT_EQ(onMain.onMain, std::vector<bool>{true});
}

TEST_F(CachedAccessorTest, ACancelBeforeTheReplySuppressesIt) {
    // A server of its own: the connection of the unanswered request is not used again.
    sandbox::StandInServer::Options options;
    options.scheme = sandbox::StandInServer::Scheme::Http;
    sandbox::StandInServer silent(options);
    silent.reply("GET", "/held", sandbox::Reply::silence());
    silent.start();
    Deliveries held;
    auto sequence = accessor->httpRequestWithHeadWithBodyWithMethodTypeWithAccessorHandlerWithServiceCallback(
        silent.url("/held"), {}, std::nullopt, FXHttpMethodGet, nullptr, held.result());
    accessor->cancelOperation(sequence);
    Deliveries after;
    send(request("status/200", FXNIFCacheNone, "", after), after);
    EXPECT_EQ(held.count(), 0u);
    EXPECT_FALSE(accessor->operationProcessor().operationEffective(sequence));
}
