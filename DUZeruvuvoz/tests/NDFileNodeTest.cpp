// Remote paths over the folder cache, and the service's records as file nodes.
#include "DUZeruvuvoz/Model/CatalogInfo.h"
#include "DUZeruvuvoz/Model/NDContentInfo.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/tests/NDDatabaseTestSupport.h"
#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"

namespace {

class NDFileNodeTest : public NDDatabaseTest {
protected:
    void SetUp() override {
        NDDatabaseTest::SetUp();
        NimbraConfig::shareInstance()->itemsDic()->removeObjectForKey("Info_virid");
        NDUtils::releaseConfigInfo();
        NDUtils::cleanFolderPresetCatalogIDCache();
        auto config = NDUtils::getConfigInfo();
        config->setStrNdUserRootid("ROOT");
        NDUtils::saveConfigInfo(config);
    }
    void TearDown() override {
        NDUtils::releaseConfigInfo();
        NDUtils::cleanFolderPresetCatalogIDCache();
        NDDatabaseTest::TearDown();
    }
    void cache(const std::shared_ptr<FileNode>& node) {
        ASSERT_TRUE(node->isFile ? db->insertFolderViewFileCache(node) : db->insertFolderViewFolderCache(node));
    }
    static std::string idOf(const std::shared_ptr<FileNode>& node) {
        return node ? node->fileNodeID.value_or("<none>") : "<nothing>";
    }
};

}  // namespace

TEST_F(NDFileNodeTest, PathsResolveOnAnEmptyCache) {
    auto root = NDUtils::convertPathToID(std::string("/"));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->fileNodeID, "ROOT");
    EXPECT_EQ(root->name, "/");
    EXPECT_EQ(root->remotePath, "/");

    // The five fixed folders fall back to their preset IDs, mapped to the user's catalogs when known.
    auto photo = std::make_shared<CatalogInfo>();
    photo->catalogID = "MYPHOTO";
    ASSERT_TRUE(db->insertFolderPresetCatalogInfo(std::string("00019700101000000043"), photo));
    struct Case {
        const char* path;
        const char* id;
    } cases[] = {{"/Phone Folder/", "00019700101000000041"},   {"/Phone Folder/Photo/", "MYPHOTO"},
                 {"/Phone Folder/Video/", "00019700101000000044"}, {"/Phone Folder/Music/", "00019700101000000045"},
                 {"/Phone Folder/Document/", "00019700101000000046"}, {"/Phone Folder/Pictures/", "<nothing>"},
                 {"/Phone Folder/Photo", "<nothing>"}};
    for (const auto& c : cases) EXPECT_EQ(idOf(NDUtils::convertPathToID(std::string(c.path))), c.id) << c.path;
}

TEST_F(NDFileNodeTest, PathsWalkTheFolderCache) {
    cache(folder("A", "ROOT", "a"));
    cache(folder("B", "A", "b"));
    cache(file("X", "B", "x.jpg"));
    auto b = NDUtils::convertPathToID(std::string("/a/b/"));
    EXPECT_EQ(idOf(b), "B");
    EXPECT_EQ(b->remotePath, "/a/b");
    auto x = NDUtils::convertPathToID(std::string("//a//b/x.jpg"));
    EXPECT_EQ(idOf(x), "X");
    EXPECT_TRUE(x->isFile);
    for (const char* missing : {"/a/c/", "/a/b/y.jpg", "/c/x.jpg", "Q/", "F404"})
        EXPECT_FALSE(NDUtils::convertPathToID(std::string(missing))) << missing;
    auto byID = NDUtils::convertPathToID(std::string("B/"));
    EXPECT_EQ(idOf(byID), "B");
    EXPECT_FALSE(byID->remotePath && *byID->remotePath == "/a/b") << "read as stored";
    EXPECT_EQ(idOf(NDUtils::convertPathToID(std::string("X"))), "X");

    EXPECT_EQ(NDUtils::convertIDToPath(x), "/a/b/x.jpg");
    EXPECT_EQ(NDUtils::convertIDToPath(b), "/a/b/");
    EXPECT_EQ(NDUtils::convertIDToPath(NDUtils::convertPathToID(std::string("/"))), "/");
    cache(file("LOST", "GONE", "l.jpg"));
    EXPECT_FALSE(NDUtils::convertIDToPath(NDUtils::convertPathToID(std::string("LOST"))));
    EXPECT_EQ(NDUtils::queryFullCatalogIDPathByCatalogID(std::string("B")), "ROOT/A/B");
    EXPECT_EQ(NDUtils::queryFullCatalogIDPathByCatalogID(std::string("ROOT")), "ROOT");
}

TEST_F(NDFileNodeTest, WhereANewFolderGoes) {
    cache(folder("A", "ROOT", "a"));
    struct Case {
        const char* path;
        const char* parent;
        const char* name;
    } cases[] = {{"/x", "ROOT", "x"}, {"/a/b/c/d", "A", "b/c/d"}, {"/a/b", "A", "b"}, {"/q/r", "ROOT", "q/r"}};
    for (const auto& c : cases) {
        auto node = NDUtils::convertPathToParentID(std::string(c.path));
        ASSERT_TRUE(node) << c.path;
        EXPECT_EQ(node->parentID, c.parent) << c.path;
        EXPECT_EQ(node->name, c.name) << c.path;
        EXPECT_EQ(node->remotePath, c.path);
        EXPECT_FALSE(node->isFile);
    }
    EXPECT_FALSE(NDUtils::convertPathToParentID(std::string("x")));
    EXPECT_FALSE(NDUtils::convertPathToParentID(std::string("")));
    EXPECT_EQ(NDUtils::removeMultiIDs({"b", "a", "b", "A"}), (std::vector<std::string>{"A", "a", "b"}));
    EXPECT_TRUE(NDUtils::removeMultiIDs({}).empty());
}

TEST_F(NDFileNodeTest, RecordsBecomeNodesAndBack) {
    auto content = std::make_shared<NDContentInfo>();
    content->contentID = "C";
    content->contentName = "IMG.JPG";
    content->parentCatalogId = "P";
    content->contentSize = 4294967296LL;
    content->contentOrigin = 3;
    content->fileEtag = 9;
    content->presentURL = "http://p";
    content->presentLURL = "";
    content->exif = std::make_shared<NDExif>();
    content->exif->createTime = "2024";
    auto node = NDUtils::changeNDContentInfoTofileNode(content);
    EXPECT_TRUE(node->isFile);
    EXPECT_EQ(node->nameSort, "img.jpg");
    EXPECT_EQ(node->origin, "3");
    EXPECT_EQ(node->eTag, 9);
    EXPECT_EQ(node->remotePath, "");
    EXPECT_FALSE(node->fields) << "extra attributes only when the setting asks";
    auto config = NDUtils::getConfigInfo();
    config->orlenta_File_ExtInfo = 1;
    NDUtils::saveConfigInfo(config);
    node = NDUtils::changeNDContentInfoTofileNode(content);
    ASSERT_TRUE(node->fields);
    EXPECT_EQ(*node->fields, (std::map<std::string, std::string>{{"ExifCreateTime", "2024"}, {"presentURL", "http://p"}}));
    auto back = NDUtils::changeFileNodeToNDContentInfo(node);
    EXPECT_EQ(back->contentSize, 4294967296LL);
    EXPECT_EQ(back->fileEtag, 9);
    EXPECT_EQ(back->version, "0");

    auto catalog = std::make_shared<CatalogInfo>();
    catalog->catalogID = "K";
    catalog->catalogName = "Trips";
    catalog->isFixedDir = 2;
    catalog->dirEtag = 12;
    auto folderNode = NDUtils::changeNDCatalogInfoTofileNode(catalog);
    EXPECT_FALSE(folderNode->isFile);
    EXPECT_TRUE(folderNode->isFixed);
    EXPECT_EQ(folderNode->dirEtagOld, "12");
    EXPECT_FALSE(folderNode->syncToken);
    auto again = NDUtils::changeFileNodeNDCatalogInfo(folderNode);
    EXPECT_EQ(again->isFixedDir, 1);
    EXPECT_EQ(again->dirEtag, 12);
    EXPECT_EQ(again->catalogName, "Trips");
}
