#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ZqvLib/ZendalDao.h"
#include "ZqvLib/ZendalTools.h"
#include "platform/crypto/Keychain.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Value.h"
#include "platform/testing/SmallFilesystem.h"

using platform::Keychain;
using platform::Value;

namespace {

class ZendalStore : public ::testing::Test {
protected:
    void SetUp() override {
        Keychain::standard().clear();
        std::error_code ec;
        platform::fs::remove(platform::Files::documentsDir() / ZendalDao::kFileName, ec);
        ASSERT_EQ(dao.open(), 0);
        ASSERT_EQ(dao.zendal_init(), 0);
    }
    std::vector<Value> rows() {
        DavedBaseDAO raw;
        raw.openDb(ZendalDao::kFileName);
        return raw.executeQuery("select * from user_info order by id").value_or(std::vector<Value>{});
    }
    static std::size_t kept() { return Keychain::standard().accounts(ZendalDao::kKeychainService).size(); }

    ZendalDao dao;
};

bool isReference(const Value& v) {
    return v.is_string() && ZendalTools::matchStrWithRegex(v.get<std::string>(),
                                                           "[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
}

}  // namespace

// A save that a full disk refused leaves the row it replaces and that row's
// passwords, and no password of its own behind in the keychain once there is room.
TEST_F(ZendalStore, ASaveAFullDiskRefusedLeavesNoPasswordBehind) {
    using platform::testing::SmallFilesystem;
    if (!platform::testing::onASmallFilesystem()) return;
    ASSERT_EQ(dao.saveUserInfoWithGesturePwdWithLoginPwd("13800000000", "0147", "first"), 0);
    ASSERT_TRUE(SmallFilesystem::fill());
    EXPECT_NE(dao.saveUserInfoWithGesturePwdWithLoginPwd("13800000000", "0258", "second"), 0);
    SmallFilesystem::unfill();
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_EQ(kept(), 2u);
    auto user = dao.getInfoFromUser("13800000000");
    ASSERT_TRUE(user);
    EXPECT_EQ((*user)["gesturePwd"], "0147");
    EXPECT_EQ(Keychain(Keychain::defaultFile()).accounts(ZendalDao::kKeychainService).size(), 2u);
}

TEST_F(ZendalStore, SavesKeepOneRowOfReferencesAndTheirPasswordsApart) {
    EXPECT_FALSE(dao.getLastOppUser());
    ASSERT_EQ(dao.saveUserInfoWithGesturePwdWithLoginPwd("13800000000", "0147", "first"), 0);
    ASSERT_EQ(dao.saveUserInfoWithGesturePwdWithLoginPwd("13800000000", "0258", "myzendalpw"), 0);
    auto table = rows();
    ASSERT_EQ(table.size(), 1u);
    EXPECT_TRUE(isReference(table[0]["loginPwd"]));
    EXPECT_TRUE(isReference(table[0]["gesturePwd"]));
    EXPECT_EQ(kept(), 2u);  // the first save's values are gone

    auto user = dao.getInfoFromUser("13800000000");
    ASSERT_TRUE(user);
    EXPECT_EQ((*user)["loginPwd"], "mypw");  // the salt word is taken out wherever it stands
    EXPECT_EQ((*user)["gesturePwd"], "0258");
    EXPECT_EQ((*user)["username"], "13800000000");
    EXPECT_TRUE((*user)["id"].is_number_integer());

    ASSERT_EQ(dao.saveUserInfoWithGesturePwdWithLoginPwd("13900000000", "", "second"), 0);
    auto last = dao.getLastOppUser();
    ASSERT_TRUE(last);
    EXPECT_EQ((*last)["username"], "13900000000");
    EXPECT_FALSE(dao.getInfoFromUser("13700000000"));

    // A value lost from the keychain reads as an empty password.
    Keychain::standard().deletePassword(ZendalDao::kKeychainService, rows()[0]["loginPwd"].get<std::string>());
    EXPECT_EQ((*dao.getInfoFromUser("13800000000"))["loginPwd"], "");
}

TEST_F(ZendalStore, AnEarlierClientsPlainRowIsConvertedWhenRead) {
    DavedBaseDAO raw;
    ASSERT_EQ(raw.openDb(ZendalDao::kFileName), 0);
    ASSERT_EQ(raw.executeUpdate("insert into user_info (username, lastOprTime, gesturePwd, loginPwd) values "
                                "('13800000000', '2025-01-01 10:00:00', '0147', 'plainpw'), "
                                "('13900000000', '2025-01-01 09:00:00', '0369', '')"),
              0);
    for (int pass = 0; pass < 2; ++pass) {
        auto user = dao.getInfoFromUser("13800000000");
        ASSERT_TRUE(user);
        EXPECT_EQ((*user)["loginPwd"], "plainpw") << pass;
        EXPECT_EQ((*user)["gesturePwd"], "0147") << pass;
        auto table = rows();
        EXPECT_EQ(table[0]["loginPwd"].get<std::string>().size(), 36u);
        EXPECT_TRUE(isReference(table[0]["gesturePwd"]));
    }
    // Without a login password the row stays as it was.
    auto other = dao.getInfoFromUser("13900000000");
    ASSERT_TRUE(other);
    EXPECT_EQ((*other)["gesturePwd"], "0369");
    EXPECT_EQ(rows()[1]["gesturePwd"], "0369");
    EXPECT_EQ((*dao.getLastOppUser())["username"], "13800000000");
}

TEST_F(ZendalStore, OnlyTheWholeShapeOfAReferenceIsReadThroughTheKeychain) {
    DavedBaseDAO raw;
    ASSERT_EQ(raw.openDb(ZendalDao::kFileName), 0);
    // Plain passwords of an earlier client, each one step from the shape of a reference.
    const std::vector<std::string> plain = {"g1234567-89ab-cdef-0123-456789abcdef", "01234567-89ab-cdef-0123-456789abcdef0",
                                            "0123456789ab-cdef-0123-456789abcdef-", "01234567-89ab-cdef-0123-456789abcde",
                                            "01234567_89ab_cdef_0123_456789abcdef"};
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const std::string mobile = "1380000000" + std::to_string(i);
        ASSERT_EQ(raw.executeUpdate("insert into user_info (username, lastOprTime, gesturePwd, loginPwd) values (?, ?, ?, ?)",
                                    {mobile, "2025-01-01 10:00:00", "0147", plain[i]}),
                  0);
        EXPECT_EQ((*dao.getInfoFromUser(mobile))["loginPwd"], plain[i]) << plain[i];
    }
    // One of the shape, in either case, is a reference: one the keychain does not hold reads as empty.
    ASSERT_EQ(raw.executeUpdate("insert into user_info (username, lastOprTime, gesturePwd, loginPwd) values (?, ?, ?, ?)",
                                {"13900000000", "2025-01-01 10:00:00", "0147", "0123ABCD-89ab-cdef-0123-456789abcdef"}),
              0);
    EXPECT_EQ((*dao.getInfoFromUser("13900000000"))["loginPwd"], "");
}

TEST_F(ZendalStore, ValuesAreBoundNotSpliced) {
    const std::string odd = "1' or '1'='1";
    ASSERT_EQ(dao.saveUserInfoWithGesturePwdWithLoginPwd("13800000000", "g", "p"), 0);
    ASSERT_EQ(dao.saveUserInfoWithGesturePwdWithLoginPwd(odd, "g2", "p2"), 0);
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_EQ((*dao.getInfoFromUser(odd))["loginPwd"], "p2");
    EXPECT_EQ((*dao.getInfoFromUser("13800000000"))["loginPwd"], "p");
}

TEST_F(ZendalStore, AClosedStoreStoresNothing) {
    dao.close();
    EXPECT_EQ(dao.zendal_init(), -1);
    EXPECT_EQ(dao.saveUserInfoWithGesturePwdWithLoginPwd("13800000000", "g", "p"), -1);
    EXPECT_FALSE(dao.getInfoFromUser("13800000000"));
    EXPECT_EQ(kept(), 0u);
}
