#pragma once
// What the life tests share: the shell's screen-test set-up (window, the
// message-port stand-in, a signed-in subscriber), a fresh module cache and
// saved-account store per test, and small readers of both.
#include <filesystem>
#include <string>
#include <vector>

#include "app/LifeAccount.h"
#include "app/MyCoreDataManager.h"
#include "shell/tests/ShellTestSupport.h"
#include "features/life-home/accounts/LifeAccountManager.h"
#include "features/life-home/home/Sqlite.h"
#include "messages/core/PlainJson.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/kit/ToastCenter.h"

namespace lifetest {

// The saved accounts stored as a list reply's items would be.
inline void storeAccounts(const platform::Value& items) {
    const auto content = messages::readPlainJson<LifeAccountManager::ListReplyContent>(platform::Value{{"itemList", items}});
    LifeAccountManager::defaultManager()->updateAccountList(content.itemListList());
}

using platform::localized;

// One record of the server's module list.
inline platform::Value module(const std::string& id, int sequence, const std::string& type = "native") {
    return platform::Value{{"lifeModuleId", id},   {"lifeModuleName", "名" + id}, {"lifeModuleDesc", ""},
                           {"lifeModuleStatus", "1"}, {"discount", ""},          {"lifeModuleType", type},
                           {"h5Url", ""},         {"imgUrl", ""},               {"sequence", std::to_string(sequence)},
                           {"updateTime", "t0"}};
}

inline std::vector<std::string> column(const platform::Value& rows, const char* key) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row[key].get<std::string>());
    return out;
}

class LifeTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        std::filesystem::remove(UserContext::getInstance()->getFilePath());
        UserContext::getInstance()->openDataBase(cache);
        LifeAccountManager::defaultManager()->clearData();
        LifeAccountManager::resetDefaultManager();
        signIn();
    }
    void TearDown() override {
        LifeAccountManager::resetDefaultManager();
        ShellTest::TearDown();
    }
    platform::Value rows() { return cache.getShenghuoData(Sqlite::kTable).value(); }
    platform::Value row(const std::string& id) {
        for (const auto& r : rows())
            if (r["moduleId"] == id) return r;
        return platform::Value();
    }
    // Cache rows: the first `desktop` on the home grid, in order.
    void fillCache(int count, int desktop) {
        for (int i = 0; i < count; ++i)
            cache.insertDataShenghuoByDicSetSequenceSetDesktopIsNew(Sqlite::kTable, module("m" + std::to_string(i), i), i,
                                                                    i < desktop ? "yes" : "no", "no");
    }

    Sqlite cache;
};

}  // namespace lifetest
