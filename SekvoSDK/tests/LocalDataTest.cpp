#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <sys/stat.h>

#include "SekvoSDK/HashTool.h"
#include "SekvoSDK/LocalDataLogic.h"
#include "SekvoSDK/OpensslUtil.h"
#include "platform/crypto/Keychain.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/UserNotices.h"
#include "platform/foundation/Value.h"
#include "platform/testing/SmallFilesystem.h"
#include "SekvoTestSupport.h"

using sekvotest::forgetEverything;

namespace {

bool allDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

TEST(LocalDataLogic, FirstLoadMakesIdentitiesAndAnEncipheredFile) {
    forgetEverything();
    auto& store = LocalDataLogic::sharedLocalData();
    store.getLocalData();
    auto model = store.dataModel();
    ASSERT_TRUE(model);
    ASSERT_TRUE(model->deviceIdentity && model->simIdentity);
    EXPECT_EQ(model->deviceIdentity->size(), 15u);
    EXPECT_TRUE(allDigits(*model->deviceIdentity));
    EXPECT_EQ(model->simIdentity->size(), 13u);
    EXPECT_EQ(model->simIdentity->substr(0, 3), "460");
    EXPECT_TRUE(allDigits(*model->simIdentity));

    auto path = platform::Files::documentsDir() / HashTool::md532BitLowerFromIndexToIndex(*model->deviceIdentity, 0, 31);
    EXPECT_EQ(store.getCertificationDataPath(), path.string());
    auto file = platform::Files::read(path);
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->empty());
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Not under the old fixed key: each installation has its own.
    EXPECT_TRUE(OpensslUtil::sharedOpensslUtil()
                    .AESOperationEncryptFlagDataLength(LocalDataLogic::legacyEncryptionKey(), false, file->data(),
                                                       file->size())
                    .empty() ||
                store.getEncryptionKey() != LocalDataLogic::legacyEncryptionKey());
    EXPECT_NE(store.getEncryptionKey(), LocalDataLogic::legacyEncryptionKey());

    // The same device reads the same file; removing the file keeps the identities.
    std::string device = *model->deviceIdentity, sim = *model->simIdentity;
    store.getLocalData();
    EXPECT_EQ(store.dataModel()->deviceIdentity, device);
    platform::fs::remove(path);
    store.getLocalData();
    EXPECT_EQ(store.dataModel()->deviceIdentity, device);
    EXPECT_EQ(store.dataModel()->simIdentity, sim);
}

TEST(LocalDataLogic, SavedFieldsComeBackIncludingEmptyAndAbsentOnes) {
    forgetEverything();
    auto& store = LocalDataLogic::sharedLocalData();
    store.updateLocalData([](LocalDataModel& m) {
        m.userPublicKeyStr = "pub";
        m.userPrivateKeyStr = "priv";
        m.localSymmetricKeyStr = "";
        m.signSymmetricKeyStr = "16$16";
        m.x509CerData = platform::Bytes{0x30, 0x00, 0xFF};
        m.cerID = "C1";
        m.appID = "app";
        m.userName = "13800000000";
        m.x509Cer = std::make_shared<int>(1);
    });
    store.setDataModel(nullptr);
    store.getLocalData();
    auto m = store.dataModel();
    EXPECT_EQ(m->userPublicKeyStr, "pub");
    EXPECT_EQ(m->userPrivateKeyStr, "priv");
    EXPECT_EQ(m->localSymmetricKeyStr, "");
    EXPECT_EQ(m->signSymmetricKeyStr, "16$16");
    EXPECT_EQ(m->x509CerData, (platform::Bytes{0x30, 0x00, 0xFF}));
    EXPECT_EQ(m->cerID, "C1");
    EXPECT_EQ(m->appID, "app");
    EXPECT_EQ(m->userName, "13800000000");
    EXPECT_FALSE(m->x509Cer);
    EXPECT_TRUE(m->deviceIdentity && m->simIdentity);

    store.updateLocalData([](LocalDataModel& model) { model.cerID.reset(); });
    store.getLocalData();
    EXPECT_FALSE(store.dataModel()->cerID);
}

// A certificate or key stored while the disk is full is not read over by the
// older file: it stays for this run and is written at the next use with room.
// The user is told, once, that the certificate could not be kept.
TEST(LocalDataLogic, ARecordAFullDiskRefusedIsKeptAndWrittenOnceThereIsRoom) {
    using platform::testing::SmallFilesystem;
    if (!platform::testing::onASmallFilesystem()) return;
    forgetEverything();
    auto& store = LocalDataLogic::sharedLocalData();
    store.getLocalData();
    ASSERT_TRUE(SmallFilesystem::fill());
    platform::UserNotices::reset();
    EXPECT_FALSE(store.updateLocalData([](LocalDataModel& m) {
        m.cerID = "C77";
        m.localSymmetricKeyStr = "local-key";
    }));
    EXPECT_EQ(store.snapshot().cerID, "C77");
    EXPECT_FALSE(store.updateLocalData([](LocalDataModel& m) { m.appID = "app"; }));
    EXPECT_EQ(platform::UserNotices::posted(),
              (std::vector<std::string>{"手机存储空间已满，证书无法保存，请清理存储空间"}));
    EXPECT_EQ(store.snapshot().localSymmetricKeyStr, "local-key");
    SmallFilesystem::unfill();
    EXPECT_EQ(store.snapshot().appID, "app");
    store.setDataModel(nullptr);  // read from the file alone
    const auto kept = store.snapshot();
    EXPECT_EQ(kept.cerID, "C77");
    EXPECT_EQ(kept.localSymmetricKeyStr, "local-key");
    EXPECT_EQ(kept.appID, "app");
}

TEST(LocalDataLogic, StoreUnderTheLegacyKeyIsReadAndEncipheredAnew) {
    forgetEverything();
    auto& store = LocalDataLogic::sharedLocalData();
    std::string path = store.getCertificationDataPath();
    LocalDataModel old;
    old.userName = "13900000000";
    old.deviceIdentity = store.getDeviceIdentity();
    std::string archive = old.encodeWithCoder().dump();
    platform::Bytes sealed = OpensslUtil::sharedOpensslUtil().AESOperationEncryptFlagDataLength(
        LocalDataLogic::legacyEncryptionKey(), true, reinterpret_cast<const std::uint8_t*>(archive.data()),
        archive.size());
    ASSERT_TRUE(platform::Files::writeAtomically(path, sealed));

    store.getLocalData();
    EXPECT_EQ(store.dataModel()->userName, "13900000000");
    auto now = platform::Files::read(path);
    ASSERT_TRUE(now);
    EXPECT_NE(*now, sealed);
    // The legacy key no longer opens it. About one time in 256 a wrong key
    // still meets a valid padding by chance; what comes out is then noise.
    const auto opened = OpensslUtil::sharedOpensslUtil().AESOperationEncryptFlagDataLength(
        LocalDataLogic::legacyEncryptionKey(), false, now->data(), now->size());
    EXPECT_EQ(std::string(opened.begin(), opened.end()).find("13900000000"), std::string::npos);
    store.setDataModel(nullptr);
    store.getLocalData();
    EXPECT_EQ(store.dataModel()->userName, "13900000000");
}

TEST(LocalDataLogic, UnreadableStoreIsMovedAsideAndANewOneStarted) {
    forgetEverything();
    auto& store = LocalDataLogic::sharedLocalData();
    std::string path = store.getCertificationDataPath();
    ASSERT_TRUE(platform::Files::writeAtomically(path, std::string_view("not a store at all, 32 bytes..")));
    store.getLocalData();
    ASSERT_TRUE(store.dataModel());
    EXPECT_FALSE(store.dataModel()->userName);
    EXPECT_TRUE(store.dataModel()->deviceIdentity);
    int aside = 0;
    for (auto& entry : platform::fs::directory_iterator(platform::Files::documentsDir()))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) ++aside;
    EXPECT_EQ(aside, 1);
}
