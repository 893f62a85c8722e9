// The catalog, content, search and event codec: bodies as the service reads
// them, and replies into records.
#include <gtest/gtest.h>

#include "DUZeruvuvoz/Model/AdvanceSearchParam.h"
#include "DUZeruvuvoz/Model/CatalogNode.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDHttpRequest.h"
#include "DUZeruvuvoz/Model/CopyContentCatalogParam.h"
#include "DUZeruvuvoz/Model/DelCatalogContentParam.h"
#include "DUZeruvuvoz/Model/GetCatalogInfosParam.h"
#include "DUZeruvuvoz/Model/GetContentInfoParam.h"
#include "DUZeruvuvoz/Model/GetDiskParam.h"
#include "DUZeruvuvoz/Model/GetEventsParam.h"
#include "DUZeruvuvoz/Model/GetMultiCtnThbnlURLsParam.h"
#include "DUZeruvuvoz/Model/MgtVirDirInfoParam.h"
#include "DUZeruvuvoz/Model/MoveContentCatalogParam.h"
#include "DUZeruvuvoz/Model/MultiGetCatalogInfosParam.h"
#include "DUZeruvuvoz/Model/NewEventParam.h"
#include "DUZeruvuvoz/Model/QryCtnCtlgCountParam.h"
#include "DUZeruvuvoz/Model/SearchCtlgCntntParam.h"
#include "DUZeruvuvoz/Model/SimpleSearchParam.h"
#include "DUZeruvuvoz/Model/SyncDirFileInfoParam.h"
#include "DUZeruvuvoz/Model/UpdateCatalogInfoParam.h"
#include "DUZeruvuvoz/Model/UpdateContentInfoParam.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/NDXmlCodec.h"
#include "DUZeruvuvoz/tests/NDTestTexts.h"
#include "FXCore/X/XmlParser/FXXmlParser.h"
#include "FXSchedule/X/Common/FXDictionary.h"

namespace {

using Node = std::shared_ptr<FXXmlNode>;

// A body or reply parsed back; `at` walks first children by name.
struct Parsed {
    // The root comes from parser, so parser has to stay declared first: members are initialised in
    // declaration order, whatever order the initialiser list uses.
    explicit Parsed(const std::string& xml) : parser(xml), root(parser.rootNode()) {}
    FXXmlParser parser;
    Node root;
    // An empty path gives the root itself. Once a step finds no child, the null is carried through
    // the remaining names, so a wrong path ends as null instead of a crash.
    Node at(std::initializer_list<const char*> path) const {
        Node node = root;
        for (const char* name : path) node = node ? node->xmlNode(name) : nullptr;
        return node;
    }
    // "name" or "name=text" for each child element, in order.
    std::vector<std::string> shape(std::initializer_list<const char*> path) const {
        std::vector<std::string> out;
        auto node = at(path);
        // A path that is not there gives the same empty list as an element without children, so a
        // comparison with a filled list fails cleanly.
        if (!node) return out;
        for (const auto& child : node->childXmlNodes()) {
            auto grand = child->childXmlNodes();
            auto length = child->attributeValue("length");
            // The length attribute is tested first, so an empty list reads "keyList[0]" and not
            // "keyList=". The number is the attribute's own text, not a count of the children: the
            // shape shows what the body declares.
            if (length) out.push_back(child->name() + "[" + *length + "]");
            else if (grand.empty()) out.push_back(child->name() + "=" + child->stringValue());
            else out.push_back(child->name());
        }
        return out;
    }
};

// The static vector holds every parser until the process ends, so a returned node can be used in a
// test without anyone keeping its parser. Parsed reaches the same end by holding the parser next
// to the root.
Node element(const std::string& xml) {
    static std::vector<std::shared_ptr<FXXmlParser>> keep;
    keep.push_back(std::make_shared<FXXmlParser>(xml));
    return keep.back()->rootNode();
}

// Every call starts from a new dictionary, so whatever a test finds in it, or finds missing, is
// the work of this one reader and this one reply.
std::shared_ptr<FXDictionary> readInto(void (*reader)(const NDUtils::Text&, const std::shared_ptr<FXDictionary>&),
                                   const std::string& reply) {
    auto dict = FXDictionary::dictionary();
    reader(reply, dict);
    return dict;
}

using ndtest::text;

// Compared byte for byte as a prefix, so the single quotes, the standalone part and the blank
// before the closing mark all count. The bodies built from input records carry a different
// declaration with double quotes, or none.
const char* kDeclared = "<?xml version='1.0' encoding='UTF-8' standalone='no' ?>";

}  // namespace

// ============================================================ bodies

TEST(NDCatalogCodecTest, GetDiskBodyHasTheTwelveChildrenInOrder) {
    // Only four fields are set. The others are left alone so that the expected shape also pins the
    // defaults of a new input, among them -1 for catalogType.
    auto input = std::make_shared<GetDiskInput>();
    input->msisdn = "13800000000";
    input->catalogID = "C1";
    input->startNumber = 1;
    input->endNumber = 200;
    auto body = NDUtils::creatGetDiskXmlRequest(input);
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins with"
    // and any other body gives npos.
    EXPECT_EQ(body.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << body;
    Parsed parsed(body);
    EXPECT_EQ(parsed.shape({}), (std::vector<std::string>{
                                    "MSISDN=13800000000", "catalogID=C1", "entryShareCatalogID=", "filterType=0",
                                    "catalogSortType=0", "contentType=0", "contentSortType=0", "sortDirection=0",
                                    "startNumber=1", "endNumber=200", "channelList=", "catalogType=-1"}));
    // Setting path is what adds the element, even with an empty text. The shape above has twelve
    // children and no path because the field was still unset there.
    input->path = "";
    EXPECT_EQ(Parsed(NDUtils::creatGetDiskXmlRequest(input)).shape({}).back(), "path=");
}

TEST(NDCatalogCodecTest, ListsCarryTheirLengthAndKeepTheirOrder) {
    auto vir = std::make_shared<MgtVirDirInfoInput>();
    vir->mgtVirDirInfoReq = std::make_shared<MgtVirDirInfoReq>();
    vir->mgtVirDirInfoReq->account = "13800000000";
    vir->mgtVirDirInfoReq->virCatalogID = "00019700101000000054";
    // The catalog list is filled before the content list, yet the body has contentIDList first:
    // the order is the builder's own. The different sizes, 3 and 1, would show a swap.
    vir->mgtVirDirInfoReq->catalogIDList = {"a", "b", "c"};
    vir->mgtVirDirInfoReq->contentIDList = {"x"};
    vir->mgtVirDirInfoReq->opr = 2;
    auto body = NDUtils::createMgtVirDirInfoXmlRequest(vir);
    EXPECT_EQ(body.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << body;
    EXPECT_EQ(Parsed(body).shape({"mgtVirDirInfoReq"}),
              (std::vector<std::string>{"account=13800000000", "virCatalogID=00019700101000000054",
                                        "contentIDList[1]", "catalogIDList[3]", "opr=2"}));

    auto del = std::make_shared<DelCatalogContentInput>();
    del->ownerMSISDN = "13800000000";
    del->catalogIDs = {"a", "b"};
    del->contentURLs = {"http://x"};
    // This builder writes the element alone, with no XML declaration in front, so the text must
    // begin with the tag itself.
    auto bare = NDUtils::createRemoveXmlRequest(del);
    EXPECT_EQ(bare.rfind("<delCatalogContent>", 0), 0u) << "bare element form: " << bare;
    // Two catalog IDs give "catalogIDs[2]". The contentURLs entry is not counted under contentIDs,
    // which is still written, with length 0.
    EXPECT_EQ(Parsed(bare).shape({}),
              (std::vector<std::string>{"ownerMSISDN=13800000000", "catalogIDs[2]", "contentIDs[0]"}));
    EXPECT_EQ(bare.find("http://x"), std::string::npos);

    // Nothing is filled in, which shows that this request sends every field at its default and
    // keeps the empty key list as an element of length 0.
    auto search = std::make_shared<SearchCtlgCntntInput>();
    search->searchCtlgCntntReq = std::make_shared<SearchCtlgCntntReq>();
    EXPECT_EQ(Parsed(NDUtils::searchCtlgCntntXmlRequest(search)).shape({"searchCtlgCntntReq"}),
              (std::vector<std::string>{"account=", "parentCtlgID=", "keyList[0]", "depth=0", "objType=0", "order=0",
                                        "orderField=", "startNum=0", "endNum=0"}));

    // Both lists go out under the same element name, array, so only their position tells them
    // apart: content IDs first, picture sizes second. Three and two entries make an exchange
    // visible.
    auto thumbs = std::make_shared<GetMultiCtnThbnlURLsInput>();
    thumbs->contentID = {"1", "2", "3"};
    thumbs->picSize = {"S", "L"};
    auto thumbBody = NDUtils::createGetMutiCtnThbnlURLsXmlRequestFor(thumbs);
    EXPECT_EQ(thumbBody.rfind("<getMutiCtnThbnlURLs>", 0), 0u);
    EXPECT_EQ(Parsed(thumbBody).shape({}), (std::vector<std::string>{"MSISDN=", "array[3]", "array[2]", "cutType=0",
                                                                     "filterType=0", "suffix=", "needType=0"}));
}

TEST(NDCatalogCodecTest, OptionalElementsOnlyWhenPresent) {
    auto sync = std::make_shared<SyncDirFileInfoInput>();
    sync->syncDirFileInfoReq = std::make_shared<SyncDirFileInfoReq>();
    sync->syncDirFileInfoReq->catalogIDList = {"C1"};
    // 5000000000 lies above 2147483647, the largest signed 32-bit number, so the token comes out
    // whole only if it stays 64 bits wide all the way to the text.
    sync->syncDirFileInfoReq->syncToken = 5000000000;
    EXPECT_EQ(Parsed(NDUtils::creatSyncDirFileInfoXmlRequest(sync)).shape({"syncDirFileInfoReq"}),
              (std::vector<std::string>{"account=", "catalogIDList[1]", "syncToken=5000000000", "depth=0",
                                        "syncFlag=0", "snapshotToken=0"}));
    sync->syncDirFileInfoReq->pageSize = "";
    // The value is the text "0", not a number, so it counts as present. With back() the check
    // covers only that the element is written, and written last.
    sync->syncDirFileInfoReq->inhDelItem = "0";
    EXPECT_EQ(Parsed(NDUtils::creatSyncDirFileInfoXmlRequest(sync)).shape({"syncDirFileInfoReq"}).back(),
              "inhDelItem=0");

    // The fields left unset still appear, empty or 0, while manualRename follows them because it
    // has been given a value.
    auto rename = std::make_shared<UpdateCatalogInfoInput>();
    rename->manualRename = "1";
    EXPECT_EQ(Parsed(NDUtils::creatUpdataCatalogInfoXmlRequest(rename)).shape({}),
              (std::vector<std::string>{"MSISDN=", "catalogID=", "catalogName=", "catalogType=0", "manualRename=1"}));

    // A new input gives just the three fixed children; whatever is optional in this request stays
    // out until it is set.
    auto content = std::make_shared<GetContentInfoInput>();
    EXPECT_EQ(Parsed(NDUtils::creatGetContentInfoXmlRequest(content)).shape({}).size(), 3u);

    auto advance = std::make_shared<AdvanceSearchInput>();
    advance->advanceSearchReq = std::make_shared<AdvanceSearchReq>();
    // The sub-record decides by its presence alone: an empty MsgCond already adds the msgCond
    // element, and its nine children are then written from their defaults.
    advance->advanceSearchReq->msgCond = std::make_shared<MsgCond>();
    // strBody is an optional. Taking an empty text for an absent one lets the checks below fail
    // normally, where dereferencing it would be undefined.
    auto advanceBody = NDUtils::createAdvanceSearchXmlRequest(advance)->strBody.value_or("");
    EXPECT_EQ(Parsed(advanceBody).shape({"advanceSearchReq"}),
              (std::vector<std::string>{"account=", "scope=0", "startNum=0", "endNum=0", "msgCond"}));
    EXPECT_EQ(Parsed(advanceBody).shape({"advanceSearchReq", "msgCond"}).size(), 9u);

    auto infos = std::make_shared<GetCatalogInfosInput>();
    infos->getCatalogInfosReq = std::make_shared<GetCatalogInfosReq>();
    EXPECT_EQ(Parsed(*NDUtils::createGetCatalogInfosXmlRequest(infos)->strBody).shape({"getCatalogInfosReq"}).size(), 2u);
    // Before this line the request has two children and no pageToken. A new PageToken is enough to
    // add the element, with 0 for the order fields and -1 for both ends of the range.
    infos->getCatalogInfosReq->pageToken = std::make_shared<PageToken>();
    EXPECT_EQ(Parsed(*NDUtils::createGetCatalogInfosXmlRequest(infos)->strBody).shape({"getCatalogInfosReq", "pageToken"}),
              (std::vector<std::string>{"order=0", "orderField=0", "startRange=-1", "endRange=-1"}));
}

TEST(NDCatalogCodecTest, EventBodies) {
    auto event = std::make_shared<NewEventInput>();
    event->req = std::make_shared<NewEventReq>();
    event->req->eventType = 3;
    // An empty clientType counts as absent and adds no element. That differs from path in the
    // GetDisk body and from space further down, so the rule for empty texts belongs to the field,
    // not to the codec as a whole.
    event->req->clientType = "";
    EXPECT_EQ(Parsed(*NDUtils::createNewEventXmlRequest(event)->strBody).shape({"newEventReq"}),
              (std::vector<std::string>{"eventType=3", "objectNum=0"}));

    // Markup and a section end inside the objects arrive unchanged in a well-formed body.
    const std::string objects = "<obj>a|b]]>c&d</obj>";
    // The text contains "]]>", which would close a single CDATA section early and leave
    // "c&d</obj>" outside as broken markup. The value has to survive both the writing and the
    // reading back unchanged.
    event->req->subObjects = objects;
    event->req->space = "";
    auto body = *NDUtils::createNewEventXmlRequest(event)->strBody;
    EXPECT_NE(body.find("<![CDATA["), std::string::npos) << body;
    Parsed parsed(body);
    // This stops the test when the body does not parse, because the next line dereferences the
    // node that at() returns.
    ASSERT_TRUE(parsed.root) << body;
    EXPECT_EQ(parsed.at({"newEventReq", "subObjects"})->stringValue(), objects);
    EXPECT_EQ(parsed.shape({"newEventReq"}).front(), "eventType=3");
    // Here an empty text does produce an element, placed directly after eventType.
    EXPECT_EQ(parsed.shape({"newEventReq"})[1], "space=");

    auto events = std::make_shared<GetEventsInput>();
    events->getEventsReq = std::make_shared<GetEventsReq>();
    // eventSort is given as a text and comes first. The empty eventIDs list is left out
    // altogether, unlike the empty key list of the search request, which is sent with length 0.
    events->getEventsReq->eventSort = "1";
    EXPECT_EQ(Parsed(*NDUtils::createGetEventsXmlRequest(events)->strBody).shape({"getEventsReq"}),
              (std::vector<std::string>{"eventSort=1", "spaceSort=0", "bNum=0", "eNum=0"}));
    events->getEventsReq->eventIDs = {"e1", "e2", "e3"};
    // Once filled, the list takes the second place, between eventSort and spaceSort, hence index
    // 1.
    EXPECT_EQ(Parsed(*NDUtils::createGetEventsXmlRequest(events)->strBody).shape({"getEventsReq"})[1], "eventIDs[3]");
}

TEST(NDCatalogCodecTest, DeclaredElementFormOfTheDictionaryBuilders) {
    auto ls = FXDictionary::dictionary();
    ls->setObjectForKey(std::string("13800000000"), "MSISDN");
    auto body = *NDUtils::createLsXmlRequest(ls)->strBody;
    // This must be an ASSERT: the next line cuts the body at the length of the declaration, and
    // substr throws when the text is shorter than that.
    ASSERT_EQ(body.rfind(kDeclared, 0), 0u) << body;
    EXPECT_EQ(body.substr(std::string(kDeclared).size(), 8), "<getDisk");
    auto shape = Parsed(body).shape({});
    ASSERT_EQ(shape.size(), 12u);
    // With only MSISDN in the dictionary all twelve children are still written, the missing keys
    // as empty elements. The input record, by contrast, sends catalogType as -1.
    EXPECT_EQ(shape.back(), "catalogType=") << "no -1 default for a dictionary";

    auto mkdir = FXDictionary::dictionary();
    // The lower-case c matters. A value stored under parentcatalogID does not reach the element
    // parentCatalogID, which is sent empty: dictionary keys have to match in case.
    mkdir->setObjectForKey(std::string("P"), "parentcatalogID");
    EXPECT_EQ(Parsed(*NDUtils::createMkdirXmlRequest(mkdir)->strBody).shape({}).front(), "parentCatalogID=");

    auto move = FXDictionary::dictionary();
    // A vector of texts under the key becomes a list element with its length. catalogInfoList is
    // not in the dictionary and still goes out, with length 0.
    move->setObjectForKey(std::vector<std::string>{"c1", "c2"}, "contentInfoList");
    EXPECT_EQ(Parsed(*NDUtils::createMoveXmlRequest(move)->strBody).shape({}),
              (std::vector<std::string>{"MSISDN=", "contentInfoList[2]", "catalogInfoList[0]", "newCatalogID="}));
}

// ============================================================ records

TEST(NDCatalogCodecTest, EmptyRecordsKeepTheirDefaults) {
    auto content = NDUtils::parseContentInfoFromXml(element("<contentInfo/>"));
    ASSERT_TRUE(content);
    // Each field is compared with an optional that holds an empty text, which an absent optional
    // does not equal. A plain test of the length could not tell the two apart.
    for (const auto* field : {&content->contentID, &content->contentName, &content->digest, &content->owner,
                              &content->proxyID, &content->parentCatalogId})
        EXPECT_EQ(*field, std::optional<std::string>("")) << "an empty text, not an absent one";
    EXPECT_FALSE(content->midthumbnailURL);
    EXPECT_EQ(content->contentSize, 0);
    EXPECT_FALSE(content->isShared);
    // extInfo is there even when the reply has none, so callers can look into the map directly.
    // exif is created only for an exif element and has to be tested first.
    ASSERT_TRUE(content->extInfo);
    EXPECT_TRUE(content->extInfo->empty());
    EXPECT_FALSE(content->exif);

    auto catalog = NDUtils::parseCatalogInfoFromXml(element("<catalogInfo/>"));
    // Catalog records follow another rule than content records: texts that are missing from the
    // reply stay absent instead of becoming empty.
    EXPECT_FALSE(catalog->catalogID);
    EXPECT_FALSE(catalog->catalogName);
    EXPECT_FALSE(catalog->updateTime);
    EXPECT_EQ(catalog->dirEtag, 0);
}

TEST(NDCatalogCodecTest, NumbersFlagsAndWhichChildCounts) {
    // Every text is read twice, as a 64-bit contentSize and as a contentType held within 32 bits.
    // "4294967296" stays whole as the size but becomes 2147483647 as the type; twenty nines stop
    // at INT64_MAX and 2147483647. Leading blanks are skipped, reading ends at the first character
    // that is no digit, and an empty text gives 0.
    struct Case {
        const char* text;
        std::int64_t size;
        std::int64_t type;
    } cases[] = {{"4294967296", 4294967296LL, 2147483647}, {"12abc", 12, 12},        {"", 0, 0},
                 {"  -7", -7, -7},                         {"-99999999999", -99999999999LL, -2147483648LL},
                 {"99999999999999999999", INT64_MAX, 2147483647}};
    for (const auto& c : cases) {
        auto content = NDUtils::parseContentInfoFromXml(element(std::string("<c><contentSize>") + c.text +
                                                                "</contentSize><contentType>" + c.text +
                                                                "</contentType></c>"));
        EXPECT_EQ(content->contentSize, c.size) << c.text;
        EXPECT_EQ(content->contentType, c.type) << c.text;
    }
    // Leading blanks, a plus sign and leading zeros do not settle the answer: " +t" and "01" are
    // true, while "00" never reaches another digit and stays false.
    for (const char* yes : {"true", "Yes", "1", "01", " +t"})
        EXPECT_TRUE(NDXmlCodec::boolOf(std::string(yes))) << yes;
    for (const char* no : {"false", "no", "0", "", "00"}) EXPECT_FALSE(NDXmlCodec::boolOf(std::string(no))) << no;

    // Repeated elements are settled field by field: contentID keeps the first, moved takes the
    // last. ETagOprType is filled from the element etagOprType, so the 4 stands and the 9 under
    // the capitalised name is not used.
    auto content = NDUtils::parseContentInfoFromXml(
        element("<c><contentID>first</contentID><contentID>second</contentID><moved>1</moved><moved>2</moved>"
                "<etagOprType>4</etagOprType><ETagOprType>9</ETagOprType></c>"));
    EXPECT_EQ(content->contentID, "first");
    EXPECT_EQ(content->moved, 2);
    EXPECT_EQ(content->ETagOprType, 4);
    // The same etagOprType element that fills a content record leaves ETagOprType at 0 in a
    // catalog record. updateTime is preferred by name, not by place: "u" stays although updataTime
    // comes after it.
    auto catalog = NDUtils::parseCatalogInfoFromXml(
        element("<c><updateTime>u</updateTime><updataTime>a</updataTime><moved>1</moved><moved>3</moved>"
                "<etagOprType>4</etagOprType><isFixedDir>1</isFixedDir></c>"));
    EXPECT_EQ(catalog->updateTime, "u") << "updateTime wins over updataTime";
    EXPECT_EQ(catalog->moved, 3);
    EXPECT_EQ(catalog->ETagOprType, 0);
    EXPECT_EQ(catalog->isFixedDir, 1);
    // Without updateTime, the value under updataTime is used in its place.
    EXPECT_EQ(NDUtils::parseCatalogInfoFromXml(element("<c><updataTime>a</updataTime></c>"))->updateTime, "a");
}

TEST(NDCatalogCodecTest, NamesAreRepairedOnlyWhenTheyWereUtf8ReadAsLatin1) {
    // "café" whose UTF-8 bytes were read one byte per character.
    EXPECT_EQ(NDUtils::parseCatalogInfoFromXml(element("<c><catalogName>caf\xC3\x83\xC2\xA9</catalogName></c>"))
                  ->catalogName,
              "caf\xC3\xA9");
    // These two characters, U+7167 and U+7247, lie beyond Latin-1 and cannot be written as one
    // byte each, so no repair applies and the name passes unchanged.
    EXPECT_EQ(NDUtils::parseCatalogInfoFromXml(element("<c><catalogName>\xE7\x85\xA7\xE7\x89\x87</catalogName></c>"))
                  ->catalogName,
              "\xE7\x85\xA7\xE7\x89\x87");
    // "é" alone is the byte 0xE9, which is no UTF-8.
    EXPECT_FALSE(NDUtils::parseCatalogInfoFromXml(element("<c><catalogName>\xC3\xA9</catalogName></c>"))->catalogName);
    // Plain ASCII has the same bytes in Latin-1 and UTF-8, so the name comes out as it went in.
    EXPECT_EQ(NDUtils::parseContentInfoFromXml(element("<c><contentName>a.jpg</contentName></c>"))->contentName, "a.jpg");
}

TEST(NDCatalogCodecTest, ExtensionsExifLiteListsAndNodes) {
    auto content = NDUtils::parseContentInfoFromXml(element(
        "<c><extInfo><item><key>k</key><value>old</value></item></extInfo>"
        "<extInfo><item><key>k</key><value>1</value></item><item><key>k</key><value>2</value></item>"
        "<item><key>lonely</key></item><item><value>v</value></item></extInfo>"
        "<exif><createTime>x</createTime></exif><exif><createTime>a</createTime><createTime>b</createTime></exif></c>"));
    // The last value of a repeated key wins, so k ends as "2" and not "old" or "1". An item with
    // only a key or only a value adds no entry.
    EXPECT_EQ(*content->extInfo, (std::map<std::string, std::string>{{"k", "2"}}));
    ASSERT_TRUE(content->exif);
    // The last exif element counts, and within it the last createTime, which gives "b".
    EXPECT_EQ(content->exif->createTime, "b");

    auto moved = element(
        "<r><liteContentInfoList><liteContentInfo><contentID>1</contentID><fileEtag>11</fileEtag></liteContentInfo>"
        "<liteContentInfo><contentID>2</contentID></liteContentInfo></liteContentInfoList>"
        "<liteContentInfoList><liteContentInfo><contentID>3</contentID></liteContentInfo>"
        "<liteContentInfo><contentID>4</contentID></liteContentInfo></liteContentInfoList></r>");
    auto lites = NDUtils::setLiteContentInfoListWith(moved);
    // Entries are gathered from both liteContentInfoList elements in document order, two from
    // each, so index 3 is the second entry of the second list.
    ASSERT_EQ(lites.size(), 4u);
    EXPECT_EQ(lites[0]->fileEtag, 11);
    EXPECT_EQ(lites[3]->contentID, "4");
    // The same reply has no catalog list, and the result is an empty vector, so callers need no
    // separate test for a missing list.
    EXPECT_TRUE(NDUtils::setLiteCatalogInfoListWith(moved).empty());

    auto node = NDUtils::parseCreatMultiCtgListGXMLElement(element(
        "<catalogNode><catalogID>P</catalogID><dirEtag>7</dirEtag><childNodeList>"
        "<catalogNode><catalogID>A</catalogID><childNodeList/></catalogNode><catalogNode><catalogID>B</catalogID>"
        "</catalogNode></childNodeList></catalogNode>"));
    ASSERT_TRUE(node && node->childNodeList);
    EXPECT_EQ(node->dirEtag, 7);
    ASSERT_EQ(node->childNodeList->size(), 2u);
    // An empty childNodeList element gives a list with no entries, while a node without the
    // element, like B, has no list at all. The two cases stay distinguishable.
    EXPECT_TRUE((*node->childNodeList)[0]->childNodeList && (*node->childNodeList)[0]->childNodeList->empty());
    EXPECT_FALSE((*node->childNodeList)[1]->childNodeList);
}

TEST(NDCatalogCodecTest, DictionaryForms) {
    auto child = [](const char* id) {
        auto d = FXDictionary::dictionary();
        // A null id leaves the key out, which makes a child dictionary without a catalogID.
        if (id) d->setObjectForKey(std::string(id), "catalogID");
        return FXWrap(d);
    };
    auto tree = FXDictionary::dictionary();
    tree->setObjectForKey(std::string("R"), "catalogID");
    tree->setObjectForKey(FXArray{child("A"), child(nullptr), child("B")}, "childNodeList");
    auto node = NDUtils::parseSContentsAndCatalogsWithDictionary(tree);
    ASSERT_TRUE(node && node->childNodeList);
    // Three children go in and two come out: the one without a catalogID is dropped and its
    // neighbours A and B stay.
    EXPECT_EQ(node->childNodeList->size(), 2u);
    EXPECT_FALSE(node->catalogName);
    // The root follows the same rule as the children: without a catalogID there is no node, and
    // the result is null.
    EXPECT_FALSE(NDUtils::parseSContentsAndCatalogsWithDictionary(FXDictionary::dictionary()));

    auto entry = [](const char* key, FXId value) {
        auto d = FXDictionary::dictionary();
        d->setObjectForKey(std::move(value), key);
        return FXWrap(d);
    };
    // kind is the nodeCount expected from which lists are in the dictionary: 1 for catalogs alone,
    // 2 for contents alone, 0 for both and also for neither. A reader of 0 therefore has to look
    // at the lists themselves.
    struct Case {
        bool catalogs, contents;
        std::int64_t kind;
    } cases[] = {{true, true, 0}, {false, true, 2}, {true, false, 1}, {false, false, 0}};
    for (const auto& c : cases) {
        auto listing = FXDictionary::dictionary();
        if (c.catalogs) listing->setObjectForKey(FXArray{entry("dirEtag", 5)}, "catalogList");
        if (c.contents) listing->setObjectForKey(FXArray{entry("contentSize", std::string("4294967296"))}, "contentList");
        auto result = NDUtils::parseContentsAndCatalogsWithDictionary(listing);
        EXPECT_EQ(result->nodeCount, c.kind);
        if (c.catalogs) {
            EXPECT_EQ((*result->catalogList)[0]->dirEtag, 5) << "a number is read as well as a text";
        }
        if (c.contents) {
            EXPECT_EQ((*result->contentList)[0]->contentSize, 4294967296LL);
            EXPECT_FALSE((*result->contentList)[0]->contentID) << "a missing key stays absent";
        }
    }
}

// ============================================================ replies

TEST(NDCatalogCodecTest, CommonFrameOfTheObjectReaders) {
    // The two empty attributes are handled differently: an empty resultCode is not stored, an
    // empty desc is. The output object is made all the same, with a result inside whose lists and
    // parent ID are absent.
    auto d = readInto(&NDUtils::parseGetDiskXmlResponseWithDic, "<getDisk resultCode=\"\" desc=\"\"/>");
    EXPECT_FALSE(d->containsKey("resultCode"));
    EXPECT_EQ(text(d, "desc"), "");
    auto out = d->objectForKeyAs<GetDiskOutput>("GetDiskOutput");
    ASSERT_TRUE(out && out->getDiskResult);
    EXPECT_FALSE(out->getDiskResult->catalogList);
    EXPECT_FALSE(out->getDiskResult->parentCatalogID);

    // A reply that cannot be parsed, like an absent one, leaves the dictionary untouched. A count
    // of 0 is how a caller can tell this from an empty but valid reply.
    EXPECT_EQ(readInto(&NDUtils::parseGetDiskXmlResponseWithDic, "not xml")->count(), 0u);
    auto none = FXDictionary::dictionary();
    NDUtils::parseGetDiskXmlResponseWithDic(std::nullopt, none);
    EXPECT_EQ(none->count(), 0u);

    // Each field from the first match in document order, across two results.
    d = readInto(&NDUtils::parseGetDiskXmlResponseWithDic,
             "<getDisk resultCode=\"9\"><x><getDiskResult><nodeCount>3</nodeCount><catalogList/></getDiskResult></x>"
             "<getDiskResult><nodeCount>8</nodeCount><contentList><contentInfo><contentID>c</contentID></contentInfo>"
             "</contentList></getDiskResult></getDisk>");
    EXPECT_EQ(text(d, "resultCode"), "9");
    auto result = d->objectForKeyAs<GetDiskOutput>("GetDiskOutput")->getDiskResult;
    // The nested result comes first in the document, so nodeCount is 3 and not 8. contentList
    // occurs only in the second result and is still picked up, so one record can hold fields from
    // both.
    EXPECT_EQ(result->nodeCount, 3);
    ASSERT_TRUE(result->catalogList && result->contentList);
    EXPECT_TRUE(result->catalogList->empty());
    EXPECT_EQ((*result->contentList)[0]->contentID, "c");

    d = readInto(&NDUtils::parseUpdateCatalogInfoXmlResponseWithDic,
             "<r><updateCatalogInfoRes><dirEtag>12</dirEtag><catalogName>a</catalogName><catalogName>b</catalogName>"
             "</updateCatalogInfoRes></r>");
    auto renamed = d->objectForKeyAs<UpdateCatalogInfoOutput>("UpdateCatalogInfoOutput")->updateCatalogRes;
    EXPECT_EQ(renamed->dirEtag, 12);
    // Inside this result the last catalogName wins, unlike the first match used for the disk
    // result above.
    EXPECT_EQ(renamed->catalogName, "b");

    d = readInto(&NDUtils::parseSyncDirFileInfoXmlResponseWithDic,
             "<r resultCode=\"0\"><a><syncDirFileInfoRsp><syncToken>5000000000</syncToken><completed>1</completed>"
             "<catalogInfoList><catalogInfo><catalogID>k</catalogID></catalogInfo></catalogInfoList>"
             "</syncDirFileInfoRsp></a></r>");
    // The result is found although it sits one level down, under another element. Its token needs
    // 64 bits, and the list that the reply lacks stays absent.
    auto sync = d->objectForKeyAs<SyncDirFileInfoOutput>("SyncDirFileInfoOutput")->syncDirFileInfoRsp;
    EXPECT_EQ(sync->syncToken, 5000000000LL);
    EXPECT_EQ(sync->completed, 1);
    EXPECT_EQ(sync->catalogInfoList->size(), 1u);
    EXPECT_FALSE(sync->contentInfoList);

    auto multi = readInto(&NDUtils::parseMultiGetCatalogInfosXmlResponseWithDic, "<r resultCode=\"0\"/>");
    // With no result element in the reply this output holds a null result, whereas the move reader
    // below still creates one with absent lists. Callers have to test the pointer here.
    EXPECT_FALSE(multi->objectForKeyAs<MultiGetCatalogInfosOutput>("MultiGetCatalogInfosOutput")->multiGetCatalogInfosRes);
    auto move = readInto(&NDUtils::parseMoveContentCatalogXmlResponseWithDic, "<r resultCode=\"0\"/>");
    auto moveRes = move->objectForKeyAs<MoveContentCatalogOutput>("MoveContentCatalogOutput")->moveContentCatalogRes;
    ASSERT_TRUE(moveRes);
    EXPECT_FALSE(moveRes->liteContentInfoList);
}

TEST(NDCatalogCodecTest, ContentRepliesCopyAndThumbnails) {
    auto d = readInto(&NDUtils::parseUpdateContentResponseWithDic,
                  "<r resultCode=\"0\"><updateContentInfoRes><contentName>x</contentName></updateContentInfoRes></r>");
    // fileEtag is what decides whether an output is stored. A result code of 0 together with a
    // name is not enough, so a caller must be ready to find no output after a successful reply.
    EXPECT_FALSE(d->containsKey("UpdateContentInfoOutput")) << "no fileEtag, no output";
    d = readInto(&NDUtils::parseUpdateContentResponseWithDic,
             "<r><updateContentInfoRes><fileEtag>3</fileEtag><contentName>x</contentName><contentName>y</contentName>"
             "</updateContentInfoRes></r>");
    EXPECT_EQ(d->objectForKeyAs<UpdateContentInfoOutput>("UpdateContentInfoOutput")->updateContentInfoRes->contentName, "y");

    d = readInto(&NDUtils::parseGetMutiCtnThbnlURLsResponseWithDic,
             "<r><array><thbnlURL><url><item>u1</item><item>u2</item></url></thbnlURL>"
             "<thbnlURL><url><item>u3</item></url></thbnlURL></array></r>");
    // Only the first thbnlURL element is read: u1 and u2 are taken, and u3 from the second is left
    // out.
    EXPECT_EQ(*d->objectForKeyAs<GetMultiCtnThbnlURLsOutput>("GetMultiCtnThbnlURLsOutput")->thbnlURL,
              (std::vector<std::string>{"u1", "u2"}));
    d = readInto(&NDUtils::parseGetMutiCtnThbnlURLsResponseWithDic, "<r resultCode=\"1\"/>");
    // A failure reply without an array still stores the output, with an empty list that can be
    // dereferenced.
    EXPECT_TRUE(d->objectForKeyAs<GetMultiCtnThbnlURLsOutput>("GetMultiCtnThbnlURLsOutput")->thbnlURL->empty());

    // One reply goes through two readers with different rules. The first takes the first array and
    // gives "a"; the second takes the last array and accepts children of any name, giving "b" and
    // "c". Their keys also differ in the case of one letter.
    const char* copied = "<r resultCode=\"0\"><array><item>a</item></array><array><item>b</item><x>c</x></array></r>";
    d = readInto(&NDUtils::parseCopyContentCatalogResponseWithDic, copied);
    EXPECT_EQ(*d->objectForKeyAs<CopyContentCatalogOutput>("CopyContentCatalogOutput")->newcatalogIDOrContentIDList,
              std::vector<std::string>{"a"});
    auto dict = FXDictionary::dictionary();
    EXPECT_EQ(NDUtils::parseCopyXmlOutput(std::string(copied), dict), 0);
    EXPECT_EQ(*dict->objectForKeyAs<std::vector<std::string>>("newCatalogIDOrContentIDList"),
              (std::vector<std::string>{"b", "c"}));
    dict = FXDictionary::dictionary();
    // The return value is not just the result code: a code of 0 with nothing in the array is
    // reported as -1.
    EXPECT_EQ(NDUtils::parseCopyXmlOutput(std::string("<r resultCode=\"0\"><array/></r>"), dict), -1);

    dict = FXDictionary::dictionary();
    EXPECT_EQ(NDUtils::parseFilesXmlOutput(std::string("<r><getDiskResult><nodeCount>4</nodeCount><contentList length=\"0\">"
                                                       "<contentInfo><contentID>1</contentID></contentInfo></contentList>"
                                                       "</getDiskResult></r>"),
                                           dict),
              0);
    EXPECT_EQ(text(dict, "nodeCount"), "4");
    // The declared length decides, not the content: length 0 means no list is stored even though
    // the element holds an entry. The missing resultCode still gives a return value of 0.
    EXPECT_FALSE(dict->containsKey("contentList"));
}

TEST(NDCatalogCodecTest, DiskInfoAndDictionaryReaders) {
    auto dict = FXDictionary::dictionary();
    EXPECT_EQ(NDUtils::parseGetDiskInfoXmlOutput(std::string("<r resultCode=\"3\" desc=\"attr\"><desc>element</desc></r>"), dict), 3);
    // The desc element replaces the attribute of the same name, and the return value is the result
    // code, here 3.
    EXPECT_EQ(text(dict, "desc"), "element");
    dict = FXDictionary::dictionary();
    EXPECT_EQ(NDUtils::parseGetDiskInfoXmlOutput(
                  std::string("<r resultCode=\"0\"><diskInfo><freeDiskSize>10</freeDiskSize><diskSize>20</diskSize>"
                              "</diskInfo></r>"),
                  dict),
              0);
    // The sizes are stored as texts, so a caller has to convert them before any arithmetic.
    EXPECT_EQ(text(dict, "freeDiskSize"), "10");
    EXPECT_EQ(text(dict, "diskSize"), "20");

    dict = FXDictionary::dictionary();
    EXPECT_EQ(NDUtils::parseQueryWholeCatalogXmlOutput(
                  std::string("<r resultCode=\"0\"><catalogNode><catalogID>first</catalogID></catalogNode>"
                              "<catalogNode><catalogID>second</catalogID><childNodeList/></catalogNode></r>"),
                  dict),
              0);
    // The last catalogNode wins, and its fields lie directly in the dictionary. That is why the
    // same dictionary can be handed on to the tree reader below, which needs a catalogID at the
    // top.
    EXPECT_EQ(text(dict, "catalogID"), "second");
    auto tree = NDUtils::parseSContentsAndCatalogsWithDictionary(dict);
    ASSERT_TRUE(tree && tree->childNodeList);

    dict = FXDictionary::dictionary();
    // A result code of 0 without a catalogInfo is returned as -1. One entry is left in the
    // dictionary even so, so a dictionary that is not empty does not mean success.
    EXPECT_EQ(NDUtils::parseMkdirXmlOutput(std::string("<r resultCode=\"0\"/>"), dict), -1);
    EXPECT_EQ(dict->count(), 1u);
    dict = FXDictionary::dictionary();
    EXPECT_EQ(NDUtils::parseMkdirXmlOutput(std::string("<r resultCode=\"0\"><catalogInfo><catalogID>n</catalogID>"
                                                       "<parentCatalogId>p</parentCatalogId></catalogInfo></r>"),
                                           dict),
              0);
    // Here the record is a dictionary of its own under catalogInfo, not spread over the outer one
    // as with the catalog node above.
    auto info = dict->objectForKeyAs<FXDictionary>("catalogInfo");
    ASSERT_TRUE(info);
    EXPECT_EQ(text(info, "parentCatalogId"), "p");
}

TEST(NDCatalogCodecTest, SearchReplies) {
    auto dict = FXDictionary::dictionary();
    EXPECT_EQ(NDUtils::parseSimpleSearchXmlOutput(
                  std::string("<r resultCode=\"0\"><simpleSearchRes><count>1</count><count>2</count><srchCtlgList/>"
                              "<srchCntList><srchCntInfo><contentInfo><contentID>c</contentID></contentInfo>"
                              "</srchCntInfo></srchCntList><srchMsgList/></simpleSearchRes></r>"),
                  dict),
              0);
    auto res = dict->objectForKeyAs<SimpleSearchOutput>(ND_COMPONET_KEY_RESPONSE_INFO)->simpleSearchRes;
    EXPECT_EQ(res->count, 2);
    // Two empty list elements end differently: srchCtlgList gives no list, srchMsgList gives an
    // empty one.
    EXPECT_FALSE(res->srchCtlgList);
    ASSERT_TRUE(res->srchMsgInfoList);
    EXPECT_TRUE(res->srchMsgInfoList->empty());
    ASSERT_EQ(res->srchCntList->size(), 1u);
    auto hit = (*res->srchCntList)[0];
    // The hit carries only a contentInfo, yet shareInfo exists with its fields absent, so the
    // object itself can be read without a test.
    ASSERT_TRUE(hit->shareInfo);
    EXPECT_FALSE(hit->shareInfo->owner);
    EXPECT_EQ(hit->contentInfo->contentID, "c");

    dict = FXDictionary::dictionary();
    EXPECT_EQ(NDUtils::parseAdvanceSearchXmlOutput(std::string("<r resultCode=\"200000500\"><advanceSearchRes/></r>"), dict),
              200000500);
    // With this non-zero code no output is stored, although the reply does contain a result
    // element. The return value has to be looked at before the response info.
    EXPECT_FALSE(dict->containsKey(ND_COMPONET_KEY_RESPONSE_INFO));

    dict = FXDictionary::dictionary();
    EXPECT_EQ(NDUtils::parseQryCtnCtlgCountXmlOutput(
                  std::string("<r><userCtnCtlg><ctnCount>99999999999</ctnCount></userCtnCtlg></r>"), dict),
              0);
    // A missing resultCode returns 0 but is not written to the dictionary as if the service had
    // sent it. The count 99999999999 is held at the 32-bit maximum.
    EXPECT_FALSE(dict->containsKey("resultCode"));
    EXPECT_EQ(dict->objectForKeyAs<QryCtnCtlgCountOutput>(ND_COMPONET_KEY_RESPONSE_INFO)->ctnCltgCount->ctnCount,
              2147483647);

    auto search = readInto(&NDUtils::parseSearchCtlgCntntXmlResponseWithDic,
                       "<r resultCode=\"5\"><searchCtlgCntntRes><totalCount>9</totalCount><contentList/>"
                       "</searchCtlgCntntRes></r>");
    // This reader does fill its output for a non-zero code, here 5, unlike the advanced search
    // above. An empty contentList gives an empty list and the missing catalogList none.
    auto found = search->objectForKeyAs<SearchCtlgCntntOutput>("SearchCtlgCntntOutput")->searchCtlgCntntRes;
    EXPECT_EQ(found->totalCount, 9);
    EXPECT_TRUE(found->contentList && found->contentList->empty());
    EXPECT_FALSE(found->catalogList);

    dict = FXDictionary::dictionary();
    EXPECT_EQ(NDUtils::parseGetEventsXmlOutput(
                  std::string("<r resultCode=\"0\"><getEventsRes><count>2</count><eventList>"
                              "<eventInfo><eventID>1</eventID><space>a</space><space>b</space></eventInfo><eventInfo/>"
                              "<eventInfo><eventID>2</eventID></eventInfo></eventList></getEventsRes></r>"),
                  dict),
              0);
    auto list = dict->objectForKeyAs<FXArray>("eventList");
    ASSERT_TRUE(list);
    // The reply has three eventInfo elements, the middle one empty, and the list holds two
    // entries.
    ASSERT_EQ(list->size(), 2u);
    // A space element that occurs twice in one event ends with the last text, "b".
    EXPECT_EQ(text(FXDictionaryOf((*list)[0]), "space"), "b");
}
