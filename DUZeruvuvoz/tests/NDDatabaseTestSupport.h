/*
 * Gives database tests a fixture that opens a fresh per-test database, with helpers that run SQL
 * beside the manager and build sample nodes. The SQL helpers address the file by
 * kNDDatabaseFileID, so they act on whichever database is registered under it at that moment. The
 * trace class lets a test check what the client logs.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "FXCore/X/Database/FXDatabaseOperator.h"
#include "FXCore/X/Foundation/FXTraceConfig.h"
#include "FXSchedule/tests/FXScheduleTestSupport.h"
#include "platform/foundation/Value.h"

// Each test opens the database of a user of its own, named after the test.
class NDDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        user = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        db = NDDatabaseManager::shareInstance();
        db->openDatabase(user);
    }
    // Each test's database goes with it: a repeated test starts from an empty one again.
    void TearDown() override {
        // Closed before its folder is deleted. Some tests have closed it already, so a second
        // close must do no harm.
        db->closeDatabase();
        db->removeDatabase(user);
    }

    static std::vector<platform::Value> rows(const std::string& sql, const FXDBArgs& args = {}) {
        // A failed query and one without rows both come back as an empty vector, so a size of 0
        // does not tell them apart.
        return FXDatabaseOperator::queryWithDBFileIDSql(kNDDatabaseFileID, sql, args).value_or(
            std::vector<platform::Value>{});
    }
    static bool exec(const std::string& sql, const FXDBArgs& args = {}) {
        return FXDatabaseOperator::updateWithDBFileIDSql(kNDDatabaseFileID, sql, args);
    }
    // A statement that fails inside a batch: the trigger aborts writes of rows
    // whose `column` holds "FAIL".
    static void failWritesOf(const std::string& table, const std::string& column) {
        for (const char* when : {"INSERT", "UPDATE", "DELETE"}) {
            // SQLite offers a DELETE trigger only the OLD row and an INSERT trigger only the NEW
            // one. An UPDATE is judged by NEW, so it is the value being written that makes it
            // fail. ABORT undoes the statement but leaves an open transaction to the caller.
            std::string row = std::string(when) == "DELETE" ? "OLD." : "NEW.";
            ASSERT_TRUE(exec("CREATE TRIGGER fail_" + table + "_" + when + " BEFORE " + when + " ON " + table +
                             " WHEN " + row + column + " = 'FAIL' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        }
    }

    // A file node with every NOT NULL value.
    static std::shared_ptr<FileNode> file(const std::string& id, const std::string& parent, const std::string& name,
                                          std::int32_t type = 1) {
        auto n = std::make_shared<FileNode>();
        n->isFile = true;
        n->fileNodeID = id;
        n->parentID = parent;
        n->name = name;
        n->type = type;
        n->size = 100;
        n->updateTime = "20240101000000";
        n->createTime = "20240101000000";
        // Derived from the ID, so nodes differ in digest: "c1" gives "Dc1".
        n->digest = "D" + id;
        return n;
    }
    static std::shared_ptr<FileNode> folder(const std::string& id, const std::string& parent, const std::string& name,
                                            bool fixed = false) {
        // isFile, type, size and digest keep the defaults of FileNode.
        auto n = std::make_shared<FileNode>();
        n->fileNodeID = id;
        n->parentID = parent;
        n->name = name;
        n->isFixed = fixed;
        n->updateTime = "20240101000000";
        n->createTime = "20240101000000";
        return n;
    }

    template <class Nodes>
    static std::vector<std::string> ids(const Nodes& nodes) {
        std::vector<std::string> out;
        for (const auto& n : nodes) out.push_back(n->fileNodeID.value_or("<none>"));
        return out;
    }
    static std::vector<std::string> column(const std::vector<platform::Value>& rs, const char* name) {
        std::vector<std::string> out;
        // Strings are taken as they are and other values as their JSON text, so the number 2
        // compares as "2". A row without the column gives "<null>".
        for (const auto& r : rs) out.push_back(r.contains(name) ? (r[name].is_string() ? r[name].get<std::string>()
                                                                                       : r[name].dump())
                                                                : "<null>");
        return out;
    }

    // Also names the folder below Documents, so changing it during a test would make TearDown
    // remove another one.
    std::string user;
    std::shared_ptr<NDDatabaseManager> db;
};

// Trace lines of the cloud client, at every level, from now on.
class NDTraceTail : public fxtest::TraceTail {
public:
    // The level is raised on construction, so create the tail before the call whose lines are to
    // be checked.
    NDTraceTail() { FXTraceConfig::config()->setTraceLevelForCategory(4, "DUZeruvuvoz"); }
};
