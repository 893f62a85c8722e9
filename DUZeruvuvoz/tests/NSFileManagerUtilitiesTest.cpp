#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DUZeruvuvoz/Utils/NSFileManagerUtilities.h"
#include "platform/device/photos/ALAssetsLibrary.h"
#include "platform/testing/TestSupport.h"

namespace fs = std::filesystem;

namespace {

struct Tree {
    fs::path root = platform::testing::testHome() / "walk";
    Tree() {
        fs::remove_all(root);
        fs::create_directories(root / "sub" / "deep");
        fs::create_directories(root / "photos.JPG");
        for (const char* file : {"top.txt", "sub/inner.jpg", "sub/deep/only.txt", "sub/top.txt"})
            std::ofstream(root / file) << file;
    }
    std::string at(const std::string& relative) const { return (root / relative).string(); }
};

}  // namespace

TEST(NSFileManagerUtilities, FindsListsAndMatchesWalkedItems) {
    Tree tree;
    EXPECT_EQ(NSFileManagerUtilities::pathForItemNamedInFolder("only.txt", tree.root.string()), tree.at("sub/deep/only.txt"))
        << "found below when nothing of that name lies directly in the folder";
    EXPECT_FALSE(NSFileManagerUtilities::pathForItemNamedInFolder("ONLY.txt", tree.root.string()));

    auto files = NSFileManagerUtilities::filesInFolder(tree.root.string());
    EXPECT_NE(std::find(files.begin(), files.end(), "sub/inner.jpg"), files.end());
    EXPECT_EQ(std::find(files.begin(), files.end(), "sub"), files.end()) << "folders are left out";
    EXPECT_EQ(files.size(), 4u);

    auto jpgs = NSFileManagerUtilities::pathsForItemsMatchingExtensionInFolder("JPG", tree.root.string());
    std::sort(jpgs.begin(), jpgs.end());
    EXPECT_EQ(jpgs, (std::vector<std::string>{tree.at("photos.JPG"), tree.at("sub/inner.jpg")}))
        << "case is ignored and folders match too";
}

TEST(NSFileManagerUtilities, FoldersAreMadeOnlyWhenNothingIsThere) {
    Tree tree;
    EXPECT_EQ(NSFileManagerUtilities::folderForItemNamedInFolder("top.txt", tree.root.string()), tree.at("top.txt"));
    EXPECT_TRUE(fs::is_regular_file(tree.at("top.txt"))) << "a plain file of that name stays";
    EXPECT_EQ(NSFileManagerUtilities::folderForItemNamedInFolder("new/er", tree.root.string()), tree.at("new/er"));
    EXPECT_TRUE(fs::is_directory(tree.at("new/er")));
    EXPECT_FALSE(NSFileManagerUtilities::folderForItemNamedInFolder("x", tree.at("top.txt")))
        << "a folder that cannot be made gives nothing";
}

TEST(NSFileManagerUtilities, RemovingLeavesTheFilesOfSubfolders) {
    Tree tree;
    NSFileManagerUtilities::removeItemsAtFolder(tree.root.string());
    EXPECT_FALSE(fs::exists(tree.at("top.txt")));
    EXPECT_TRUE(fs::exists(tree.at("sub/inner.jpg")));
    EXPECT_TRUE(fs::exists(tree.at("sub/deep/only.txt")));
}

TEST(NSFileManagerUtilities, AnAssetIsExportedWhole) {
    std::string bytes(2621440, 'a');
    bytes[0] = '\xFF';
    bytes[1] = '\xD8';
    bytes[2] = '\xFF';
    bytes.back() = 'z';
    auto url = platform::ALAssetsLibrary::saveToAlbum(platform::Bytes(bytes.begin(), bytes.end()), "JPG",
                                                      platform::ALAssetTypePhoto);
    ASSERT_TRUE(url);
    auto target = (platform::testing::testHome() / "export.jpg").string();
    platform::Error error;
    EXPECT_TRUE(NSFileManagerUtilities::exportDataToURLErrorAndAsset(target, &error, platform::ALAssetsLibrary::find(*url)));
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    EXPECT_FALSE(NSFileManagerUtilities::exportDataToURLErrorAndAsset("/no/such/folder/x.jpg", &error, nullptr));
}
