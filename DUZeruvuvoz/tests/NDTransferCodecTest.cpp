/*
 * Checks the transfer messages in both directions and the validation of the input records, using
 * strings and objects alone, with no server. Request records go through the NDUtils create
 * functions and the XML body is compared as text. Replies go through the parse functions, which
 * return the result code and also write it, with any output object, into a dictionary supplied by
 * the caller. The record tests call isInputValid on both sides of a limit where they can, changing
 * one field at a time so that a refusal has a single cause.
 */
#include <gtest/gtest.h>

#include <functional>

#include "DUZeruvuvoz/Model/CommDefine/NDHttpRequest.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/AddOffLineTask.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/DelUploadTaskParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/DownloadRequest.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/GetFileFromURLParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/GetFileParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/GetOffLineTask.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/GetThumbParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/Offline.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcDownloadFile.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileInput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileRequestInput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileRequestOutput.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PutFileParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/SyncUploadTaskInfoParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/UpdateOffLineTask.h"
#include "DUZeruvuvoz/Model/NDContentInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXSchedule/X/Common/FXDictionary.h"

namespace {

// Compared character by character, so the single quotes and the space before the closing mark
// count.
const std::string kHead = "<?xml version='1.0' encoding='UTF-8' standalone='no' ?>";

// An entry that passes validation, used both for writing and as the base for spoiled copies.
// dlUrl, decodeUrl and urlHash stay unset to show that they are written as empty elements. The end
// time falls on 29 February of a leap year, so it is a real date.
std::shared_ptr<Offline> offline(const std::string& id) {
    auto o = std::make_shared<Offline>();
    o->contentID = id;
    o->ctnName = "movie.mp4";
    o->state = 2;
    o->totalSize = 10;
    o->revSize = 5;
    o->priority = 1;
    o->createTime = "20240101120000";
    o->startTime = "20240101120001";
    o->endTime = "20240229235959";
    return o;
}

// The code is stored as text. The placeholder turns an absent entry into a readable mismatch
// instead of a dereference of an empty value.
std::string code(const std::shared_ptr<FXDictionary>& d) {
    auto v = d->objectForKeyAs<std::string>("resultCode");
    return v ? *v : "<none>";
}

}  // namespace

TEST(NDTransferCodec, UploadRequestsAreWrittenInTheirElementOrder) {
    auto in = std::make_shared<PcUploadFileRequestInput>();
    in->ownerMSISDN = "138";
    in->fileCount = 1;
    in->totalSize = 5;
    auto plain = std::make_shared<UploadContentInfo>();
    // The ampersand must come out as &amp; or the body would not be well-formed XML.
    plain->contentName = "a&b.txt";
    plain->contentSize = 5;
    plain->digest = "d";
    // The field is unsigned but is written as a signed 64-bit number: 2 to the power 63 becomes
    // -9223372036854775808.
    plain->fileVersion = 1ull << 63;
    // A record with nothing set gives the bare element <exif/>, while the second content's
    // createTime gives a nested element. Unset exif fields are therefore left out, unlike the
    // unset strings of the content itself, which appear as empty elements.
    plain->exif = std::make_shared<NDExif>();
    auto composite = std::make_shared<UploadContentInfo>();
    composite->comlexFlag = 1;
    composite->comlexCID = "c";
    // Three values become three sibling resCID elements with no wrapper and no length. The empty
    // list of the first content becomes one element with length 0 instead.
    composite->resCID = {"r1", "r2", "r3"};
    composite->exif = std::make_shared<NDExif>();
    composite->exif->createTime = "20240101";
    in->uploadContentList = {plain, composite};
    in->parentCatalogID = "P";
    in->manualRename = 2;
    auto body = NDUtils::createUpLoadFileXml(in);
    ASSERT_TRUE(body);
    EXPECT_FALSE(body->strMethod) << "type 34 leaves the method to the sender";
    // Comparing the full body also pins the order of the elements, which a search for single
    // elements would miss.
    EXPECT_EQ(*body->strBody,
              kHead +
                  "<pcUploadFileRequest><ownerMSISDN>138</ownerMSISDN><fileCount>1</fileCount><totalSize>5</totalSize>"
                  "<uploadContentList length=\"2\"><uploadContentInfo><contentName>a&amp;b.txt</contentName>"
                  "<contentSize>5</contentSize><contentDesc></contentDesc><contentTAGList></contentTAGList><comlexFlag>0</comlexFlag><comlexCID></comlexCID>"
                  "<resCID length=\"0\"/><digest>d</digest><updateContentID></updateContentID><fileEtag>0</fileEtag>"
                  "<fileVersion>-9223372036854775808</fileVersion><exif/></uploadContentInfo><uploadContentInfo>"
                  "<contentName></contentName><contentSize>0</contentSize><contentDesc></contentDesc><contentTAGList></contentTAGList><comlexFlag>1</comlexFlag>"
                  "<comlexCID>c</comlexCID><resCID>r1</resCID><resCID>r2</resCID><resCID>r3</resCID><digest></digest>"
                  "<updateContentID></updateContentID><fileEtag>0</fileEtag><fileVersion>0</fileVersion><exif><createTime>20240101"
                  "</createTime></exif></uploadContentInfo></uploadContentList><newCatalogName></newCatalogName>"
                  "<parentCatalogID>P</parentCatalogID><operation>0</operation><path></path><manualRename>2</manualRename>"
                  "</pcUploadFileRequest>");

    // An empty list is still written, as a self-closing element with length 0, and not dropped.
    in->uploadContentList.clear();
    EXPECT_NE(NDUtils::createUpLoadFileXml(in)->strBody->find("<uploadContentList length=\"0\"/>"), std::string::npos);
}

// Covers the smaller requests, mainly for what happens to unset fields: most turn into empty
// elements, so the receiver still finds them in their place.
TEST(NDTransferCodec, TaskDownloadAndOfflineRequests) {
    auto sync = std::make_shared<SyncUploadTaskInfoInput>();
    sync->account = "138";
    auto task = std::make_shared<LiteTaskInfo>();
    task->taskID = "T";
    task->contentID = "C";
    sync->taskList = {task};
    auto syncBody = NDUtils::createGetUpLoadTaskXml(sync);
    EXPECT_EQ(*syncBody->strMethod, "POST");
    EXPECT_EQ(*syncBody->strBody, kHead + "<syncUploadTaskInfo><account>138</account><taskList length=\"1\"><liteTaskInfo>"
                                          "<taskID>T</taskID><contentID>C</contentID><path></path></liteTaskInfo></taskList>"
                                          "</syncUploadTaskInfo>");

    // The field uploadTaskID is written under the element name taskID.
    auto del = std::make_shared<DelUploadtaskInput>();
    del->account = "138";
    del->uploadTaskID = "T";
    EXPECT_EQ(*NDUtils::createDelUpLoadTaskXml(del)->strBody,
              kHead + "<delUploadTask><account>138</account><taskID>T</taskID><fileName></fileName></delUploadTask>");
    // path is the exception among the fields here: unset, it is omitted altogether, and set, it
    // follows fileName. An unset fileName is written empty.
    del->path = "/share";
    EXPECT_NE(NDUtils::createDelUpLoadTaskXml(del)->strBody->find("<fileName></fileName><path>/share</path></delUploadTask>"),
              std::string::npos);

    auto down = std::make_shared<DownloadRequestInput>();
    down->msisdn = "138";
    // The unset numbers operation and fileVersion are written as 0, the unset strings as empty
    // elements.
    down->contentID = "C";
    EXPECT_EQ(*NDUtils::createDownLoadFileXml(down)->strBody,
              kHead + "<downloadRequest><appName></appName><MSISDN>138</MSISDN><contentID>C</contentID><ownerMSISDN></ownerMSISDN>"
                      "<entryShareCatalogID></entryShareCatalogID><operation>0</operation><fileVersion>0</fileVersion></downloadRequest>");

    auto add = std::make_shared<AddOffLineTaskInput>();
    add->msisdn = "138";
    add->url = "http://x/y";
    EXPECT_EQ(*NDUtils::createAddOfflineTaskXml(add)->strBody,
              kHead + "<addOffLineTask><MSISDN>138</MSISDN><url>http://x/y</url><catalogID></catalogID></addOffLineTask>");

    auto list = std::make_shared<GetOffLineTaskInput>();
    list->msisdn = "138";
    // Negative status values must keep their sign in the body; -1 is also accepted by the
    // validation.
    list->status = -1;
    list->startNumber = 1;
    list->endNumber = 20;
    EXPECT_EQ(*NDUtils::createGetOfflineTaskXml(list)->strBody,
              kHead + "<getOffLine><MSISDN>138</MSISDN><status>-1</status><startNumber>1</startNumber>"
                      "<endNumber>20</endNumber></getOffLine>");

    auto update = std::make_shared<UpdateOffLineTaskInput>();
    update->msisdn = "138";
    // Two entries, so that the length attribute and the repetition of the offline element are both
    // visible.
    update->offLine = {offline("A"), offline("B")};
    update->state = 3;
    auto updateBody = *NDUtils::createUpDateOffLineTaskXml(update)->strBody;
    // Matches the whole first entry and the start of the second, which shows that entries follow
    // each other directly inside the array.
    EXPECT_NE(updateBody.find("<updateOffLineTask><MSISDN>138</MSISDN><array length=\"2\"><offline><contentID>A</contentID>"
                              "<ctnName>movie.mp4</ctnName><dlUrl></dlUrl><decodeUrl></decodeUrl><urlHash></urlHash><state>2</state>"
                              "<totalSize>10</totalSize><revSize>5</revSize><priority>1</priority>"
                              "<createTime>20240101120000</createTime><startTime>20240101120001</startTime>"
                              "<endTime>20240229235959</endTime></offline><offline><contentID>B</contentID>"),
              std::string::npos)
        << updateBody;
    // The entries have a state element of their own, so finding one anywhere would prove little;
    // the end of the body is compared instead.
    const std::string tail = "</offline></array><state>3</state></updateOffLineTask>";
    EXPECT_EQ(updateBody.substr(updateBody.size() - tail.size()), tail) << "the state follows the array";
}

// A returned 0 alone does not mean success: a root without resultCode and a code that is not a
// number also give 0. Only a literal "0" leads to an output object, so callers have to look for
// its key.
TEST(NDTransferCodec, RepliesGiveTheirCodeAndOutputOnlyOnExactZero) {
    using Parse = std::function<std::int64_t(const std::optional<std::string>&, const std::shared_ptr<FXDictionary>&)>;
    // One row per reply. The parse functions share a signature, so a single table can drive them
    // all.
    struct Case {
        const char* name;
        Parse parse;
        std::optional<std::string> reply;
        std::int64_t code;
        const char* key;  // nullptr: no output expected
    };
    // Unparsable or empty text gives -1, other codes pass through with their sign. With code 0 and
    // no content the parsers differ: the task query adds nothing, while the offline list, the
    // address and the upload still add an output object.
    const Case cases[] = {
        {"not XML", NDUtils::parseDelUpLoadTaskXmlOutput, "<<nope", -1, nullptr},
        {"empty text", NDUtils::parseDownLoadFileXmlOutput, "", -1, nullptr},
        {"root without resultCode", NDUtils::parseUpLoadFileXmlOutput, "<r/>", 0, nullptr},
        {"service refusal", NDUtils::parseGetUpLoadTaskXmlOutput, "<r resultCode=\"1\"/>", 1, nullptr},
        {"negative code", NDUtils::parseUpDateOffLineTaskXmlOutput, "<r resultCode=\"-5\"/>", -5, nullptr},
        {"not a number", NDUtils::parseAddOfflineTaskXmlOutput, "<r resultCode=\"x\"/>", 0, nullptr},
        {"deletion", NDUtils::parseDelUpLoadTaskXmlOutput, "<r resultCode=\"0\"/>", 0, "delUploadtaskOut"},
        {"task query without array", NDUtils::parseGetUpLoadTaskXmlOutput, "<r resultCode=\"0\"/>", 0, nullptr},
        {"offline list without array", NDUtils::parseGetOfflineTaskXmlOutput, "<r resultCode=\"0\"/>", 0,
         "TransferResultArray"},
        {"address without String", NDUtils::parseDownLoadFileXmlOutput, "<r resultCode=\"0\"/>", 0, "downLoadRequestOut"},
        {"upload without result", NDUtils::parseUpLoadFileXmlOutput, "<r resultCode=\"0\"/>", 0, "pcUploadFileRequestOut"},
    };
    for (const auto& c : cases) {
        // A new dictionary per row, as the count would otherwise include keys of earlier rows.
        auto d = FXDictionary::dictionary();
        EXPECT_EQ(c.parse(c.reply, d), c.code) << c.name;
        // The stored text always agrees with the returned number: for resultCode "x" the
        // dictionary holds "0", not the text received.
        EXPECT_EQ(code(d), std::to_string(c.code)) << c.name;
        // One entry is the result code itself; a second exists only if an output was produced.
        EXPECT_EQ(d->count(), c.key ? 2u : 1u) << c.name;
        if (c.key) {
            EXPECT_TRUE(d->containsKey(c.key)) << c.name;
        }
    }
    // Outputs made from an empty success reply exist but carry nothing, so their contents need a
    // check of their own: the array has no elements and downloadURL is unset.
    auto d = FXDictionary::dictionary();
    NDUtils::parseGetOfflineTaskXmlOutput("<r resultCode=\"0\"/>", d);
    EXPECT_TRUE(d->objectForKeyAs<FXArray>("TransferResultArray")->empty());
    NDUtils::parseDownLoadFileXmlOutput("<r resultCode=\"0\"/>", d);
    EXPECT_FALSE(d->objectForKeyAs<DownloadRequestOutput>("downLoadRequestOut")->downloadURL);
}

TEST(NDTransferCodec, ReadsTheUploadResultTasksAndOfflineEntries) {
    // One dictionary serves all three replies; each parser stores its output under a different
    // key, so the outputs don't collide.
    auto d = FXDictionary::dictionary();
    // "中" sent as UTF-8 bytes that arrived as Latin-1 characters.
    NDUtils::parseUpLoadFileXmlOutput(
        "<r resultCode=\"0\"><uploadResult><uploadTaskID>T1</uploadTaskID><redirectionUrl>http://u</redirectionUrl>"
        "<newContentIDList><newContent><contentID>C1</contentID><contentName>\xC3\xA4\xC2\xB8\xC2\xAD.txt</contentName>"
        "<isNeedUpload>0</isNeedUpload><fileEtag>7</fileEtag><fileVersion>-1</fileVersion></newContent><newContent>"
        "<contentName>plain</contentName></newContent></newContentIDList></uploadResult></r>",
        d);
    auto upload = d->objectForKeyAs<PcUploadFileRequestOutput>("pcUploadFileRequestOut");
    ASSERT_TRUE(upload && upload->uploadResult);
    EXPECT_EQ(*upload->uploadResult->uploadTaskID, "T1");
    EXPECT_EQ(*upload->uploadResult->redirectionUrl, "http://u");
    ASSERT_EQ(upload->uploadResult->newcontentIDList.size(), 2u);
    auto first = upload->uploadResult->newcontentIDList[0];
    // The six bytes sent are the characters U+00E4, U+00B8 and U+00AD. Turning each back into one
    // byte gives E4 B8 AD, the UTF-8 form of the intended character. Plain ASCII, as in the suffix
    // and the second name, comes through unchanged.
    EXPECT_EQ(*first->contentName, "\xE4\xB8\xAD.txt");
    EXPECT_EQ(*first->isNeedUpload, "0");
    EXPECT_EQ(first->fileEtag, 7u);
    // The reverse of the writing side: the signed text -1 is read into the unsigned field as all
    // ones.
    EXPECT_EQ(first->fileVersion, ~0ull);
    EXPECT_EQ(*upload->uploadResult->newcontentIDList[1]->contentName, "plain");
    // An element absent from the reply leaves the field unset, which stays distinguishable from an
    // empty string.
    EXPECT_FALSE(upload->uploadResult->newcontentIDList[1]->contentID);

    NDUtils::parseGetUpLoadTaskXmlOutput(
        "<r resultCode=\"0\"><array><uploadTaskInfo><taskID>T</taskID><uploadURL>http://up</uploadURL><fileUploadInfos>"
        "<fileUploadInfo><fName>f</fName><pgs>42</pgs><contentID>C</contentID></fileUploadInfo></fileUploadInfos>"
        "</uploadTaskInfo><uploadTaskInfo></uploadTaskInfo></array></r>",
        d);
    auto tasks = d->objectForKeyAs<SyncUploadTaskInfoOutput>("syncUploadTaskInfoOut");
    ASSERT_TRUE(tasks);
    // The empty second uploadTaskInfo still counts as a task. The size is asserted because the
    // lines below index into the list.
    ASSERT_EQ(tasks->UploadInfos.size(), 2u);
    ASSERT_EQ(tasks->UploadInfos[0]->fileUploadInfos.size(), 1u);
    // Progress stays text here; a user of the value has to convert it.
    EXPECT_EQ(*tasks->UploadInfos[0]->fileUploadInfos[0]->pgs, "42");
    EXPECT_EQ(*tasks->UploadInfos[0]->uploadURL, "http://up");
    EXPECT_TRUE(tasks->UploadInfos[1]->fileUploadInfos.empty());

    // Reply entries are named offLine, while the update request writes offline; the two spellings
    // are not interchangeable in these texts.
    NDUtils::parseGetOfflineTaskXmlOutput(
        "<r resultCode=\"0\"><array><offLine><contentID>A</contentID><state>4</state><totalSize>9000000000</totalSize>"
        "</offLine><offLine></offLine></array></r>",
        d);
    auto list = d->objectForKeyAs<FXArray>("TransferResultArray");
    ASSERT_EQ(list->size(), 2u);
    auto entry = FXCast<Offline>((*list)[0]);
    EXPECT_EQ(*entry->contentID, "A");
    EXPECT_EQ(entry->state, 4);
    // 9000000000 is beyond 32 bits, whose unsigned maximum is 4294967295, so this fails if the
    // size is ever narrowed.
    EXPECT_EQ(entry->totalSize, 9000000000ull);
    EXPECT_FALSE(entry->ctnName);
    EXPECT_FALSE(FXCast<Offline>((*list)[1])->contentID);
}

TEST(NDTransferRecords, InputsValidateTheirLimits) {
    // Builds a new record on each call, so no case inherits a field from the one before. The
    // default local path keeps it out of the way when the remote side is tested.
    auto get = [](std::string remote, std::int32_t oper, std::string local = "/l") {
        auto in = std::make_shared<GetFileInput>();
        in->remotePathOrID = remote;
        in->localPath = local;
        in->operType = oper;
        return in->isInputValid();
    };
    // A trailing slash is refused for a path and for an ID alike. operType runs from 0 to 3, and
    // an empty local path is refused even when the rest is right.
    EXPECT_FALSE(get("/folder/", 0));
    EXPECT_FALSE(get("folderID/", 0));
    EXPECT_TRUE(get("/a/file", 3));
    EXPECT_TRUE(get("contentID", 0));
    EXPECT_FALSE(get("contentID", 4));
    EXPECT_FALSE(get("contentID", -1));
    EXPECT_FALSE(get("contentID", 0, ""));

    auto thumb = std::make_shared<GetThumbInput>();
    thumb->remotePathOrID = "C";
    thumb->localPath = "/l";
    thumb->thumbType = 1;
    EXPECT_TRUE(thumb->isInputValid()) << "type 1 passes the record and is refused by the operation";
    // The limit is lower than for GetFileInput, where 3 is still valid.
    thumb->operType = 3;
    EXPECT_FALSE(thumb->isInputValid());

    auto put = std::make_shared<PutFileInput>();
    // An upload target may end in a slash, which GetFileInput refuses for a download source.
    // operType again runs up to 3.
    put->remotePathOrID = "/f/";
    put->localPath = "/l";
    put->operType = 3;
    EXPECT_TRUE(put->isInputValid());
    put->operType = 4;
    EXPECT_FALSE(put->isInputValid());

    auto del = std::make_shared<DelUploadtaskInput>();
    del->account = "138";
    del->uploadTaskID = "T";
    // The limit is inclusive: 255 characters pass, 256 don't.
    del->fileName = std::string(255, 'f');
    EXPECT_TRUE(del->isInputValid());
    del->fileName = std::string(256, 'f');
    EXPECT_FALSE(del->isInputValid());

    auto down = std::make_shared<DownloadRequestInput>();
    down->msisdn = "138";
    down->contentID = std::string(1650, 'c');
    EXPECT_TRUE(down->isInputValid());
    down->contentID = std::string(1651, 'c');
    EXPECT_FALSE(down->isInputValid());
    // Brings contentID back within its limit of 1650, so that the refusal below can only come from
    // the 65 characters of appName.
    down->contentID = "c";
    down->appName = std::string(65, 'a');
    EXPECT_FALSE(down->isInputValid());

    auto pcDown = std::make_shared<PcDownloadFileInput>();
    // The scheme decides: the same address is refused with ftp and accepted with https.
    pcDown->url = "ftp://x/y";
    pcDown->localFilePath = "/l";
    EXPECT_FALSE(pcDown->isInputValid());
    pcDown->url = "https://x/y";
    EXPECT_TRUE(pcDown->isInputValid());

    auto url = std::make_shared<GetFileFromURLInput>();
    url->url = "http://x/y";
    url->localPath = "/l";
    // Only 0 to 2 are valid here, one fewer than in GetFileInput, so operType values can't be
    // carried over from one record to the other unchecked.
    for (std::int32_t oper : {0, 1, 2}) {
        url->operType = oper;
        EXPECT_TRUE(url->isInputValid()) << oper;
    }
    for (std::int32_t oper : {3, -1}) {
        url->operType = oper;
        EXPECT_FALSE(url->isInputValid()) << oper;
    }

    auto upload = std::make_shared<PcUploadFileInput>();
    upload->url = "http://u";
    upload->contentType = "name=a";
    upload->uploadtaskID = "T";
    upload->localFilePath = "/l";
    // Sizes are held as text, so validation has to look at the number inside: "10" passes and "-1"
    // is refused.
    upload->contentSize = "10";
    upload->contentLength = "10";
    EXPECT_TRUE(upload->isInputValid());
    // The test never sets rangeType, yet it reads "0" once validation has passed, so code that
    // runs later can rely on a value.
    EXPECT_EQ(*upload->rangeType, "0");
    upload->contentLength = "-1";
    EXPECT_FALSE(upload->isInputValid());
}

TEST(NDTransferRecords, OfflineListsAndEntriesValidate) {
    auto list = [](std::int64_t status, std::int64_t start, std::int64_t end) {
        auto in = std::make_shared<GetOffLineTaskInput>();
        in->msisdn = "138";
        in->status = status;
        in->startNumber = start;
        in->endNumber = end;
        return in->isInputValid();
    };
    // The range must not run backwards: start 5 with end 4 is refused. From start 1 the end may be
    // 99999 but not 100000.
    EXPECT_FALSE(list(0, 5, 4));
    EXPECT_TRUE(list(0, 1, 99999));
    EXPECT_FALSE(list(0, 1, 100000));
    // Status has limits on its own: 10 is refused although the range is fine, while the negative
    // -1 is allowed.
    EXPECT_FALSE(list(10, 1, 2));
    EXPECT_TRUE(list(-1, 1, 2));

    auto entry = offline("A");
    // Shows that the unchanged entry is valid; without this, the refusals below would prove
    // nothing about the changes.
    EXPECT_TRUE(entry->isInputValid());
    // Times need the 14-digit form and must be real dates: 20230229 is refused because 2023 has no
    // 29 February. A start time is required, a name may not contain a slash or reach 129
    // characters, and a hash of 33 characters is too long.
    for (auto change : std::vector<std::function<void(Offline&)>>{
             [](Offline& o) { o.createTime = "2015-01-01"; }, [](Offline& o) { o.endTime = "20230229000000"; },
             [](Offline& o) { o.startTime.reset(); }, [](Offline& o) { o.ctnName = "a/b"; },
             [](Offline& o) { o.ctnName = std::string(129, 'n'); }, [](Offline& o) { o.urlHash = std::string(33, 'h'); }}) {
        // Each change is applied to a new entry, so exactly one field is wrong at a time.
        auto bad = offline("A");
        change(*bad);
        EXPECT_FALSE(bad->isInputValid()) << bad->description();
    }

    auto update = std::make_shared<UpdateOffLineTaskInput>();
    update->msisdn = "138";
    EXPECT_FALSE(update->isInputValid()) << "an empty list";
    // One null entry spoils the list even though the other is valid, so the check covers the
    // elements and not just whether the list is empty.
    update->offLine = {entry, nullptr};
    EXPECT_FALSE(update->isInputValid());
    update->offLine = {entry};
    EXPECT_TRUE(update->isInputValid());
}
