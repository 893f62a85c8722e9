/*
 * Drives a CloudStandIn over HTTP on its own port and checks both what it answers and what its
 * disks hold afterwards. The tests build a server, put in the album, folder or user they need,
 * then start it. Two of them send through post() and the shared HttpClient; the others use an
 * httplib client, because they write their own credential headers. An upload takes two calls in
 * order: openUpload() declares the file and gets a task ID and a content ID, and sendBytes()
 * delivers the bytes under that task ID. State is then read back by request or straight from
 * server.disk().
 */
#include <gtest/gtest.h>

#include <httplib.h>
#include <unistd.h>

#include <filesystem>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"
#include "platform/foundation/Files.h"
#include "platform/net/tests/HttpTestSupport.h"
#include "sandbox/cloud/CloudStandIn.h"

using namespace platform;
using nettest::Outcome;
using sandbox::CloudStandIn;

namespace {

// Blocks until the reply or the failure is in, so a caller can look at outcome.response straight
// away. It adds a content type but no Authorization header, which is why the tests built on it
// look for 401 or for a response at all, not for status 200.
Outcome post(CloudStandIn& server, const std::string& path, const std::string& body) {
    Outcome outcome;
    HttpRequest r = nettest::requestTo(server.url(path), outcome);
    r.method = "POST";
    r.body = toBytes(body);
    r.headers.set("Content-Type", "text/xml;charset=UTF-8");
    HttpClient::shared().start(std::move(r));
    // EXPECT and not ASSERT: an ASSERT macro returns without a value, which a function returning
    // an Outcome cannot do. Callers therefore assert on outcome.response before they dereference
    // it.
    EXPECT_TRUE(nettest::waitFor(outcome));
    return outcome;
}

// Appends the token to the credential after a colon and encodes the whole in Base64. The caller
// chooses the prefix: the call that opens an upload passes "mobile:" and the account, the call
// that sends its bytes passes "mobile:mobile:" and the account.
std::string basicOf(const std::string& credential) {
    return "Basic " + platform::Base64::encode(platform::bytesOf(credential + ":sandbox-cloud-token"));
}

// Opens an upload task of the account for one file into the folder: its task and content IDs.
std::pair<std::string, std::string> openUpload(httplib::Client& client, const std::string& account,
                                               const std::string& folder, const std::string& name,
                                               const std::string& bytes) {
    // The request declares the MD5 of the content in hex along with its length, so both are
    // computed from the same bytes that the test later hands to sendBytes().
    const std::string digest = platform::Hex::encode(platform::Digest::md5(platform::bytesOf(bytes)));
    // Used twice in the body, as totalSize and as contentSize, which agree because the request
    // holds one file.
    const std::string size = std::to_string(bytes.size());
    httplib::Headers headers = {
        {"x-UserAgent", "476|Phone|ios 10.3.1|1.0.0"}, {"Pragma", "no-cache"}, {"Authorization", basicOf("mobile:" + account)}};
    auto opened = client.Post(
        "/solvaneApp/devapp/IUploadAndDownload", headers,
        "<?xml version='1.0' encoding='UTF-8' standalone='no' ?><pcUploadFileRequest><ownerMSISDN>" + account +
            "</ownerMSISDN><fileCount>1</fileCount><totalSize>" + size + "</totalSize><uploadContentList length=\"1\">"
            "<uploadContentInfo><contentName>" + name + "</contentName><contentSize>" + size + "</contentSize><contentDesc>"
            "</contentDesc><contentTAGList></contentTAGList><comlexFlag>0</comlexFlag><comlexCID></comlexCID>"
            "<resCID length=\"0\"/><digest>" + digest + "</digest><updateContentID></updateContentID><fileEtag>0"
            "</fileEtag><fileVersion>0</fileVersion></uploadContentInfo></uploadContentList><newCatalogName>"
            "</newCatalogName><parentCatalogID>" + folder + "</parentCatalogID><operation>0</operation><path></path>"
            "<manualRename>2</manualRename></pcUploadFileRequest>",
        "text/xml;charset=UTF-8");
    // The message has to test the reply again: with no connection there is no body to print, and
    // dereferencing the empty result would crash the test instead of failing it.
    EXPECT_TRUE(opened && opened->status == 200) << (opened ? opened->body : "no reply");
    // Without a reply both IDs come back empty. The test goes on after the failed EXPECT, so
    // callers that depend on the task check it with ASSERT_FALSE(task.empty()).
    if (!opened) return {};
    // Cuts out the text between the first opening tag and the closing tag after it. In
    // "<uploadTaskID>t1</uploadTaskID>" the opening tag is 14 characters long, the closing one is
    // found at 16, and the 2 characters from 14 are "t1". A missing opening tag gives empty text;
    // a missing closing tag gives the rest of the body, since substr stops at the end.
    auto between = [&](const std::string& open, const std::string& close) {
        auto at = opened->body.find(open);
        if (at == std::string::npos) return std::string();
        at += open.size();
        return opened->body.substr(at, opened->body.find(close, at) - at);
    };
    return {between("<uploadTaskID>", "</uploadTaskID>"), between("<contentID>", "</contentID>")};
}

// The task's bytes in one range, under the account's credential.
httplib::Result sendBytes(httplib::Client& client, const std::string& account, const std::string& task,
                          const std::string& name, const std::string& bytes) {
    // The last position of a Range is inclusive, so "hello" goes out as bytes=0-4 with a
    // contentSize of 5. The bytes must not be empty: size() - 1 is unsigned and would wrap to a
    // huge number.
    httplib::Headers h = {{"Authorization", basicOf("mobile:mobile:" + account)},
                          {"Range", "bytes=0-" + std::to_string(bytes.size() - 1)},
                          {"rangeType", "0"},
                          {"contentSize", std::to_string(bytes.size())},
                          {"uploadTaskID", task}};
    // The file name travels as the content type, "name=note.txt" for example; that is what the
    // last argument of this Post overload sets.
    return client.Post(sandbox::TransferService::kUploadPath, h, bytes, "name=" + name);
}

}  // namespace

// Under the expired fault every request within the session is asked to
// authenticate again; the advert request, which carries no credential, is not.
TEST(CloudStandIn, ExpiredSessionAsksForAuthenticationAgain) {
    CloudStandIn::Options options;
    options.scheme = CloudStandIn::Scheme::Http;
    CloudStandIn server(options);
    server.start();
    // Guards the rest of the test: the Expired fault is set further down on a server that says it
    // can expire.
    ASSERT_TRUE(server.canExpire());
    const std::string diskInfo = "<getDiskInfo><MSISDN>13800000000</MSISDN></getDiskInfo>";

    // The same request is sent before, during and after the fault. This first round shows that the
    // 401 below comes from the fault and not from the request itself, which has no credential.
    auto before = post(server, "/solvaneApp/devapp/IUser", diskInfo);
    ASSERT_TRUE(before.response);
    EXPECT_NE(before.response->status, 401);

    server.setFault(sandbox::Fault::Expired);
    auto expired = post(server, "/solvaneApp/devapp/IUser", diskInfo);
    ASSERT_TRUE(expired.response);
    EXPECT_EQ(expired.response->status, 401);
    // A 401 has to name the scheme to authenticate with. value_or("") turns a missing header into
    // a failed search, so the test reports it instead of crashing.
    EXPECT_NE(expired.response->headers.value("WWW-Authenticate").value_or("").find("Basic"), std::string::npos);

    // Sent while the fault is still set; after the reset below it would prove nothing.
    auto advert = post(server, "/nimmk/api/IAdvert", "<getAdvert><account>13800000000</account></getAdvert>");
    ASSERT_TRUE(advert.response);
    EXPECT_NE(advert.response->status, 401);

    // Clearing the fault is enough to restore service: the test neither signs in again nor
    // restarts the server.
    server.setFault(sandbox::Fault::None);
    auto after = post(server, "/solvaneApp/devapp/IUser", diskInfo);
    ASSERT_TRUE(after.response);
    EXPECT_NE(after.response->status, 401);
}

// A hold names a request type: a request of another root passes.
TEST(CloudStandIn, AHoldCatchesTheNextRequestOfItsRoot) {
    CloudStandIn::Options options;
    options.scheme = CloudStandIn::Scheme::Http;
    CloudStandIn server(options);
    server.start();
    // Set before the first request goes out, so that both the request that should pass and the one
    // that should be caught meet it.
    auto hold = server.hold("getDiskInfo");
    // Goes to the same path as the held request and differs in its root element, so its passing
    // shows that the hold matches on the root and not on the path.
    auto other = post(server, "/solvaneApp/devapp/IUser", "<getUserInfo><account>13800000000</account></getUserInfo>");
    ASSERT_TRUE(other.response);
    EXPECT_FALSE(hold->caught());
    Outcome held;
    // Built by hand because post() waits for the reply, which cannot come before release() is
    // called further down in this same thread.
    HttpRequest r = nettest::requestTo(server.url("/solvaneApp/devapp/IUser"), held);
    r.method = "POST";
    r.body = toBytes("<getDiskInfo><MSISDN>13800000000</MSISDN></getDiskInfo>");
    HttpClient::shared().start(std::move(r));
    // The request is on its way in another thread. Waiting until the hold has caught it gives the
    // next check its meaning: before that, held would be unfinished merely because the request had
    // not arrived.
    ASSERT_TRUE(platform::testing::waitFor([&] { return hold->caught(); }));
    EXPECT_FALSE(held.done());
    // Lets the caught request go on to its normal answer; the wait after it confirms that the
    // request was delayed and not dropped.
    hold->release();
    ASSERT_TRUE(nettest::waitFor(held));
    EXPECT_TRUE(held.response);
}

// Which elements are integers depends on the request type: an integer of one
// type that is not a signed decimal is refused, and the same name where
// another type makes it a text passes whatever it holds.
TEST(CloudStandIn, IntegersAreCheckedPerRequestType) {
    CloudStandIn::Options options;
    options.scheme = CloudStandIn::Scheme::Http;
    CloudStandIn server(options);
    server.start();
    const std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    // A second spelling of the XML declaration, with single quotes and standalone. The upload,
    // mission report and advert rows of the table use it, the other rows use doc.
    const std::string declared = "<?xml version='1.0' encoding='UTF-8' standalone='no' ?>";
    const char* catalog = "/solvaneApp/devapp/ICatalog";
    const char* search = "/solvaneApp/devapp/ISearch";
    // Varies startNumber alone. The other elements hold values that pass, so a refusal can be put
    // down to the number under test.
    auto getDisk = [&](const std::string& start) {
        return doc + "<getDisk><MSISDN>13800000000</MSISDN><catalogID>ROOT</catalogID><startNumber>" + start +
               "</startNumber><endNumber>10</endNumber></getDisk>";
    };
    // Takes both values because the request mixes the two kinds: depth is checked as an integer,
    // pageSize is a text. The rows vary one and keep the other acceptable.
    auto sync = [&](const std::string& depth, const std::string& pageSize) {
        return doc + "<syncDirFileInfo><syncDirFileInfoReq><account>13800000000</account><depth>" + depth +
               "</depth><pageSize>" + pageSize + "</pageSize></syncDirFileInfoReq></syncDirFileInfo>";
    };
    // Nests the request in an element named after its root: scope("simpleSearch", "all") gives
    // simpleSearch, then simpleSearchReq, then a scope of "all". The same value can so be sent
    // under two roots.
    auto scope = [&](const char* root, const std::string& value) {
        return doc + "<" + root + "><" + root + "Req><account>13800000000</account><scope>" + value + "</scope></" +
               root + "Req></" + root + ">";
    };
    // One row of the table. The text in what is printed on failure, since the rows share one loop;
    // refused tells whether the integer check, and not some other check, must turn the body down.
    struct Case {
        const char* what;
        const char* path;
        std::string body;
        bool refused;
    };
    // The getDisk rows pin down one spelling per number: "1", "0" and "-1" pass, while "+1", "01"
    // and "-0" are refused although they could be read as the same values. Empty text is refused
    // as an integer but passes as a page size. The later rows come largely in pairs, where a name
    // such as scope, orderField, lType or status is a text under one root and an integer under
    // another.
    const std::vector<Case> cases = {
        {"a positive integer", catalog, getDisk("1"), false},
        {"a negative integer", catalog, getDisk("-1"), false},
        {"zero", catalog, getDisk("0"), false},
        {"a hexadecimal integer", catalog, getDisk("0x1"), true},
        {"a plus sign", catalog, getDisk("+1"), true},
        {"a leading zero", catalog, getDisk("01"), true},
        {"minus zero", catalog, getDisk("-0"), true},
        {"an empty integer", catalog, getDisk(""), true},
        {"a blank around the digits", catalog, getDisk(" 1"), true},
        {"a fraction", catalog, getDisk("1.5"), true},
        {"a text page size where the depth is right", catalog, sync("1", "all"), false},
        {"an empty page size", catalog, sync("1", ""), false},
        {"a depth in words", catalog, sync("one", "10"), true},
        {"a simple search's scope is a text", search, scope("simpleSearch", "all"), false},
        {"an advanced search's scope is an integer", search, scope("advanceSearch", "all"), true},
        {"an advanced search's scope in decimal", search, scope("advanceSearch", "2"), false},
        {"the paging order field in words", "/solvaneApp/devapp/saes_nd.ICatalog",
         doc + "<getCatalogInfos><getCatalogInfosReq><account>a</account><pageToken><order>1</order>"
               "<orderField>name</orderField></pageToken></getCatalogInfosReq></getCatalogInfos>",
         true},
        {"the search's order field is a text", "/solvaneApp/devapp/saes_nd.ISearch",
         doc + "<searchCtlgCntnt><searchCtlgCntntReq><account>a</account><orderField>name</orderField>"
               "<depth>1</depth></searchCtlgCntntReq></searchCtlgCntnt>",
         false},
        {"a message listing's lType is a text", "/solvaneApp/extIntf/IMessage",
         doc + "<getUniMsg><account>a</account><ctlg/><numFlg>0</numFlg><mType>1</mType><srt>0</srt><lType>sms</lType>"
               "<dFlg>0</dFlg><srtDr>0</srtDr><rdFlg>0</rdFlg><bNum>1</bNum><eNum>20</eNum><snd/><rcv/><bTime/><eTime/>"
               "<impt>0</impt><t/><channelList/><threadFlag>0</threadFlag><state>0</state></getUniMsg>",
         false},
        {"a stored message's lType is an integer", "/solvaneApp/extIntf/IMessage",
         doc + "<addMsg><uniMsg><msgID>m</msgID><lType>sms</lType></uniMsg><usrType>0</usrType></addMsg>", true},
        {"a content item's size deep in the message", "/solvaneApp/extIntf/IMessage",
         doc + "<addMsg><uniMsg><ctnLst length=\"1\"><msgCtn><sn>1</sn><size>1k</size></msgCtn></ctnLst></uniMsg>"
               "</addMsg>",
         true},
        {"an upload's content size", "/solvaneApp/devapp/IUploadAndDownload",
         declared + "<pcUploadFileRequest><ownerMSISDN>a</ownerMSISDN><uploadContentList length=\"1\">"
                    "<uploadContentInfo><contentSize>12e3</contentSize></uploadContentInfo></uploadContentList>"
                    "</pcUploadFileRequest>",
         true},
        {"a sharee's status is a text", "/solvaneApp/devapp/saes_share.IShare",
         doc + "<inviteShare><inviteShareReq><ntfType>1</ntfType><inviteInfo><shareeInfoList length=\"1\"><shareeInfo>"
               "<sharee>b</sharee><role>0</role><status>new</status><readStus>0</readStus><oprType>1</oprType>"
               "</shareeInfo></shareeInfoList></inviteInfo></inviteShareReq></inviteShare>",
         false},
        {"a share listing's status is an integer", "/solvaneApp/devapp/saes_share.IShare",
         doc + "<getShareList><getShareListReq><account>a</account><status>new</status></getShareListReq>"
               "</getShareList>",
         true},
        {"a mission report's count", "/nimmk/api/IFreeMission",
         declared + "<rptMission><account>a</account><missionId>m1</missionId><finishCount>twice</finishCount>"
                    "</rptMission>",
         true},
        {"an advert query's range", "/nimmk/api/IAdvert",
         declared + "<getAdvert><advertPos>p</advertPos><startNumber>-1</startNumber><endNumber>0</endNumber>"
                    "</getAdvert>",
         false},
    };
    httplib::Client client(server.host(), server.port());
    const auto token = platform::Base64::encode(platform::bytesOf("mobile:13800000000:sandbox-cloud-token"));
    for (const auto& c : cases) {
        httplib::Headers headers = {{"x-UserAgent", "476|Phone|ios 10.3.1|1.0.0"}, {"Pragma", "no-cache"}};
        // The advert request goes out without a credential; the remaining paths get the same one
        // in each row, so authentication does not vary with the case.
        if (std::string(c.path) != "/nimmk/api/IAdvert") headers.emplace("Authorization", "Basic " + token);
        auto reply = client.Post(c.path, headers, c.body, "text/xml;charset=UTF-8");
        // The reply is dereferenced just below, so a lost connection has to end the test here.
        ASSERT_TRUE(reply) << c.what;
        // Both halves are needed. A 400 for another reason, such as a missing element, does not
        // carry these words, and a row that expects a refusal then fails instead of passing by
        // accident.
        bool refusedForAnInteger = reply->status == 400 && reply->body.find("decimal integer") != std::string::npos;
        EXPECT_EQ(refusedForAnInteger, c.refused) << c.what << ": " << reply->status << " " << reply->body;
        // Nothing else about these bodies is refused: the table decides alone.
        if (!c.refused) {
            // The flag above is also false for a 400 with other wording, so a row that should pass
            // is checked against the bare status as well.
            EXPECT_NE(reply->status, 400) << c.what << ": " << reply->body;
        }
    }
}

// Each account that signs on reads its own disk under its own cloud ID: its
// own album and size, and no folder of another account.
TEST(CloudStandIn, EachAccountHasADiskOfItsOwn) {
    CloudStandIn::Options options;
    options.scheme = CloudStandIn::Scheme::Http;
    CloudStandIn server(options);
    server.seedSampleAlbum();
    server.start();
    httplib::Client client(server.host(), server.port());
    const std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    // Signs the account in and then asks with that account's credential. The server's user is
    // replaced on each call, so the order of the calls below decides who is signed in, and
    // alternating between accounts needs no other step.
    auto ask = [&](const std::string& account, const char* path, const std::string& body) {
        CloudStandIn::User user;
        user.account = account;
        server.setUser(user);
        httplib::Headers headers = {
            {"x-UserAgent", "476|Phone|ios 10.3.1|1.0.0"},
            {"Pragma", "no-cache"},
            {"Authorization",
             "Basic " + platform::Base64::encode(platform::bytesOf("mobile:" + account + ":sandbox-cloud-token"))}};
        auto reply = client.Post(path, headers, doc + body, "text/xml;charset=UTF-8");
        EXPECT_TRUE(reply && reply->status == 200) << (reply ? reply->body : "no reply");
        // No reply reads as empty text, in which a search for an absent name would succeed; the
        // EXPECT above is what reports that case.
        return reply ? reply->body : std::string();
    };
    auto size = [&](const std::string& account) {
        return ask(account, "/solvaneApp/devapp/IUser", "<getDiskInfo><MSISDN>" + account + "</MSISDN></getDiskInfo>");
    };
    // Takes the account and the cloud ID apart from each other, so that one account can ask for
    // the root folder of another. The folder's ID is the cloud ID followed by a fixed ending.
    auto rootOf = [&](const std::string& account, const std::string& cloudID) {
        return ask(account, "/solvaneApp/devapp/ICatalog",
                   "<getDisk><MSISDN>" + account + "</MSISDN><catalogID>" + cloudID +
                       "00019700101000000001</catalogID><entryShareCatalogID></entryShareCatalogID>"
                       "<filterType>0</filterType><catalogSortType>0</catalogSortType><contentType>0</contentType>"
                       "<contentSortType>0</contentSortType><sortDirection>1</sortDirection><startNumber>1"
                       "</startNumber><endNumber>100</endNumber><channelList></channelList><catalogType>-1"
                       "</catalogType></getDisk>");
    };
    const std::string first = "13800000000", second = "13900000000";
    // Ties the first number to the ID that the fixtures are built on. If that mapping changed, the
    // checks on the sample album below would fail for a reason hard to see.
    ASSERT_EQ(sandbox::CloudDiskModel::cloudIDOf(first), sandbox::CloudDiskModel::kUserID);
    const auto firstID = sandbox::CloudDiskModel::cloudIDOf(first), secondID = sandbox::CloudDiskModel::cloudIDOf(second);
    EXPECT_NE(firstID, secondID);

    // The figures differ in both parts, 10240 free of 20480 against 46080 free of 51200, so an
    // answer from the wrong disk cannot match.
    EXPECT_NE(size(first).find("<freeDiskSize>10240</freeDiskSize><diskSize>20480</diskSize>"), std::string::npos);
    EXPECT_NE(size(second).find("<freeDiskSize>46080</freeDiskSize><diskSize>51200</diskSize>"), std::string::npos);
    // Both listings are taken before the checks, and each picture is looked for in both: present
    // in its owner's listing, absent from the other.
    auto firstRoot = rootOf(first, firstID), secondRoot = rootOf(second, secondID);
    EXPECT_NE(firstRoot.find("lakeside.jpg"), std::string::npos) << firstRoot;
    EXPECT_EQ(firstRoot.find("harbour.jpg"), std::string::npos) << firstRoot;
    EXPECT_NE(secondRoot.find("harbour.jpg"), std::string::npos) << secondRoot;
    EXPECT_EQ(secondRoot.find("lakeside.jpg"), std::string::npos) << secondRoot;
    // Each has its own family album, shared by its own set-top box.
    EXPECT_NE(secondRoot.find("家庭相册"), std::string::npos) << secondRoot;
    // Another account's folder is not the signed-in one's.
    EXPECT_EQ(rootOf(second, firstID).find("lakeside.jpg"), std::string::npos);
    // The refusal is in the body. ask() still expects status 200 here, so it is the missing
    // resultCode of 0 that shows the folder was not served.
    EXPECT_EQ(rootOf(second, firstID).find("resultCode=\"0\""), std::string::npos);
    // A subscriber the fixtures do not name has the plain sample disk, no album.
    auto third = rootOf("13700000000", sandbox::CloudDiskModel::cloudIDOf("13700000000"));
    // Success has to be checked first: a refused listing would contain no picture either and would
    // satisfy the next check.
    EXPECT_NE(third.find("resultCode=\"0\""), std::string::npos) << third;
    EXPECT_EQ(third.find(".jpg</contentName>"), std::string::npos) << third;
    // What one account uploads lands on its own disk only.
    server.disk(second).addContent(secondID + "00019700101000000001", "pier.jpg", 10, 1);
    // The picture was put straight on the second disk, without a request. Asking for both roots
    // afterwards shows that it appears in one listing and stays out of the other.
    EXPECT_EQ(rootOf(first, firstID).find("pier.jpg"), std::string::npos);
    EXPECT_NE(rootOf(second, secondID).find("pier.jpg"), std::string::npos);
}

// An upload belongs to the account that started it: its ranges carry that
// account's credential even after another has signed in, and its content
// joins the starter's disk, not the disk of whoever is signed in when it ends.
TEST(CloudStandIn, AnUploadLandsOnTheDiskOfTheAccountThatStartedIt) {
    CloudStandIn::Options options;
    options.scheme = CloudStandIn::Scheme::Http;
    CloudStandIn server(options);
    server.start();
    httplib::Client client(server.host(), server.port());
    const std::string first = "13800000000", second = "13900000000";
    // Changes the server's signed-in user and sends nothing, so the test can switch accounts
    // between the two calls of an upload.
    auto signIn = [&](const std::string& account) {
        CloudStandIn::User user;
        user.account = account;
        server.setUser(user);
    };
    const std::string bytes = "hello";
    // The root folder's ID differs between accounts, so it is taken from the first account's disk
    // and not written out.
    const std::string root = server.disk(first).userCatalogOf(sandbox::CloudDiskModel::kRootPreset);
    server.disk(second);

    signIn(first);
    const auto [task, content] = openUpload(client, first, root, "note.txt", bytes);
    // An empty task ID would make the refusal below meaningless, as any upload without a task
    // could be turned down.
    ASSERT_FALSE(task.empty());

    // Another account signs in before the bytes come.
    signIn(second);
    // The account that is signed in at this moment sends the right bytes for the right task and is
    // still refused, because the task was opened by the other one.
    auto foreign = sendBytes(client, second, task, "note.txt", bytes);
    ASSERT_TRUE(foreign);
    EXPECT_EQ(foreign->status, 400) << foreign->body;
    // Sent after the refused attempt and while the second account is signed in, so it shows two
    // things: the refusal left the task usable, and the credential counts here, not the current
    // user.
    auto own = sendBytes(client, first, task, "note.txt", bytes);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->status, 200) << own->body;

    // The content ID was handed out when the upload was opened; looking it up on both disks shows
    // where the file ended up.
    EXPECT_TRUE(server.disk(first).content(content).has_value());
    EXPECT_FALSE(server.disk(second).content(content).has_value());
    // The disk holds the listing entry, the transfer service the bytes. Both are found under the
    // same content ID.
    EXPECT_EQ(server.transfer().content(content), std::optional<std::string>(bytes));
}

// A new process of the service over the same folder serves what the last one
// held: an upload's listing entry, its bytes and its ID; the change counter
// goes on from where it was, so the sync tokens clients hold stay valid; new
// uploads take new IDs. Before, the new process held only the sample album,
// and a client's cached row asked for a picture it no longer had.
TEST(CloudStandIn, WhatTheDisksHoldOutlastsTheProcess) {
    // The process ID in the name keeps test processes that run side by side out of each other's
    // folder.
    const auto folder = std::filesystem::temp_directory_path() / ("cloud-kept-" + std::to_string(::getpid()));
    // A failed ASSERT returns before the cleanup at the end, so a folder left by an earlier
    // process with the same ID may still be there and would be loaded as saved state.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The prefix is kept apart from the text on purpose: a hex escape takes in the hex digits that
    // follow it, and "a picture" begins with one.
    const std::string account = "13800000000", bytes = std::string("\xFF\xD8\xFF\xE0", 4) + "a picture's bytes";
    // Goes through the same steps for the first start and for the later ones, seeding included.
    // The sample album is thus put in again each time, and the checks below show that what the
    // folder holds wins over it.
    auto launch = [&] {
        CloudStandIn::Options options;
        options.scheme = CloudStandIn::Scheme::Http;
        auto server = std::make_unique<CloudStandIn>(options);
        server->seedSampleAlbum();
        server->keepIn(folder, "cloud");
        CloudStandIn::User user;
        user.account = account;
        server->setUser(user);
        server->start();
        return server;
    };
    // Declared outside the block because they carry what the first server knew over to the checks
    // on the second.
    std::string root, uploaded, sample;
    std::int64_t counter = 0;
    {
        // The block stands for the life of one process: the server is destroyed at its end, and
        // the saved file is read after that.
        auto server = launch();
        httplib::Client client(server->host(), server->port());
        root = server->disk(account).userCatalogOf(sandbox::CloudDiskModel::kRootPreset);
        // The same name as the sample picture: the upload takes its place.
        for (const auto& c : server->disk(account).contentsOf(root))
            if (c.name == "lakeside.jpg") sample = c.id;
        // With no sample picture to replace, the later check that it stays replaced would have
        // nothing to look up.
        ASSERT_FALSE(sample.empty());
        const auto [task, content] = openUpload(client, account, root, "lakeside.jpg", bytes);
        auto sent = sendBytes(client, account, task, "lakeside.jpg", bytes);
        ASSERT_TRUE(sent && sent->status == 200) << (sent ? sent->body : "no reply");
        // The names bound from openUpload() end with the block, so the ID is copied out.
        uploaded = content;
        // Read after the upload, so that it includes the changes the upload made.
        counter = server->disk(account).changeCounter();
    }
    // The file is named after the second argument of keepIn(), "cloud", with the ending .json.
    const auto text = platform::Files::readText(folder / "cloud.json");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find(account), std::string::npos) << "the account's number is not kept in the clear";

    auto server = launch();
    httplib::Client client(server->host(), server->port());
    // A reference into the running server; it must not be used after server.reset() further down,
    // which is why the last checks call server->disk() again.
    auto& disk = server->disk(account);
    std::vector<std::string> listed;
    for (const auto& c : disk.contentsOf(root))
        if (sandbox::CloudDiskModel::lowerSuffixOf(c.name) == "jpg") listed.push_back(c.id + " " + c.name);
    // Comparing the whole list catches both ways to fail: the upload missing, or the seeded
    // picture listed again next to it under the same name.
    EXPECT_EQ(listed, std::vector<std::string>{uploaded + " lakeside.jpg"});
    // A replaced content leaves the folder's listing but can still be found by its ID, marked as
    // tombstoned.
    ASSERT_TRUE(disk.content(sample));
    EXPECT_TRUE(disk.content(sample)->tombstoned) << "the replaced sample stays replaced";
    EXPECT_EQ(disk.changeCounter(), counter);
    // Asks over HTTP for the picture by the ID from the first server, as a client with a cached
    // row would. Comparing the body shows that the bytes were kept and not just the entry.
    auto picture = client.Get(std::string(CloudStandIn::kThumbnailPrefix) + "big/" + uploaded);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->body, bytes);
    // The family album's folder came back, and the box shares it still.
    ASSERT_EQ(server->links().shares().size(), 1u);
    // The share names its folder by ID, so the folder must have come back under the same ID for
    // this lookup to succeed.
    EXPECT_TRUE(disk.catalog(server->links().shares().front().objID));

    const auto [task, next] = openUpload(client, account, root, "pier.jpg", "other bytes");
    EXPECT_FALSE(task.empty());
    // IDs given out after the restart must avoid both the uploaded content and the replaced one,
    // which is no longer listed but still has its entry.
    EXPECT_NE(next, uploaded);
    EXPECT_NE(next, sample);
    EXPECT_TRUE(disk.content(uploaded)) << "a new upload takes no kept content's ID";

    // A file that is not what the service wrote starts the disks afresh.
    server.reset();
    // The text is valid JSON with the wrong shapes, a number for the disks and a number in the
    // list of contents, so it gets past a parser and has to be turned down on its structure. No
    // server is running at this point, so the next launch reads exactly this.
    ASSERT_TRUE(platform::Files::writeAtomically(folder / "cloud.json", std::string_view("{\"disks\": 3, \"contents\": [1]}")));
    server = launch();
    // The sample is back and no longer marked as replaced, which means that the disks were built
    // from the seed and took nothing from the planted file.
    EXPECT_TRUE(server->disk(account).content(sample));
    EXPECT_FALSE(server->disk(account).content(sample)->tombstoned);
    // The server goes before its folder does, so that nothing is still using the files while they
    // are removed.
    server.reset();
    std::filesystem::remove_all(folder);
}
