#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/tests/NDDatabaseTestSupport.h"

// Users signing on one after another in one run: each sign-on opens that
// user's own file, also when the user had it open earlier in the run.
TEST_F(NDDatabaseTest, AUserSigningOnAgainAfterAnotherOpensTheirOwnFileAgain) {
    ASSERT_TRUE(db->setSdkConfigValueForKey("first", kNDSdkConfigSnapshotToken));
    const std::string other = "user-change-other";
    db->removeDatabase(other);
    db->openDatabase(other);  // the next user signs on without a sign-out between
    EXPECT_EQ(db->querySdkConfigValueForKey(kNDSdkConfigSnapshotToken), std::nullopt);
    ASSERT_TRUE(db->setSdkConfigValueForKey("other", kNDSdkConfigSnapshotToken));

    db->closeDatabase();
    db->openDatabase(user);
    EXPECT_EQ(db->querySdkConfigValueForKey(kNDSdkConfigSnapshotToken), "first");
    // Opened straight over the other user's again, without a close between.
    db->openDatabase(other);
    EXPECT_EQ(db->querySdkConfigValueForKey(kNDSdkConfigSnapshotToken), "other");
    db->openDatabase(user);
    EXPECT_EQ(db->querySdkConfigValueForKey(kNDSdkConfigSnapshotToken), "first");
    db->removeDatabase(other);
}

// A write under a mark taken before the sign-out lands in neither user's file:
// not in the next user's, and not in the first user's, closed meanwhile.
TEST_F(NDDatabaseTest, AMarkTakenBeforeAnotherUserSignedOnWritesNothing) {
    ASSERT_TRUE(db->insertFolderViewFileCache(file("kept", "P", "kept.jpg")));
    auto before = db->cacheDeletionMark();
    EXPECT_TRUE(db->isCurrentMark(before));
    const std::string other = "user-change-marks";
    db->removeDatabase(other);
    db->closeDatabase();
    EXPECT_FALSE(db->isCurrentMark(before)) << "closed, with no one signed on yet";
    db->openDatabase(other);
    ASSERT_TRUE(db->insertFolderViewFileCache(file("theirs", "P", "theirs.jpg")));

    EXPECT_TRUE(db->insertFolderViewFileCacheUnlessDeletedSince(file("late", "P", "late.jpg"), before));
    EXPECT_TRUE(db->applyFolderCacheBatches({file("theirs", "P", "theirs.jpg")}, {}, {folder("F", "P", "f")},
                                            {file("page", "P", "page.jpg")}, true, before));
    EXPECT_EQ(column(rows("SELECT contentID FROM OrlentaSdkFileCache"), "contentID"), std::vector<std::string>{"theirs"});
    EXPECT_TRUE(rows("SELECT * FROM OrlentaSdkFolderCache").empty());
    // A mark of this user's own tenure still writes.
    EXPECT_TRUE(db->insertFolderViewFileCacheUnlessDeletedSince(file("now", "P", "now.jpg"), db->cacheDeletionMark()));
    EXPECT_EQ(rows("SELECT * FROM OrlentaSdkFileCache").size(), 2u);

    db->closeDatabase();
    db->openDatabase(user);
    EXPECT_EQ(column(rows("SELECT contentID FROM OrlentaSdkFileCache"), "contentID"), std::vector<std::string>{"kept"});
    db->removeDatabase(other);
}

// Work held to the database of a user who has signed out since: its reads find
// nothing of the next user's, its writes reach no one's file, and sessions it
// starts begin under the stale mark.
TEST_F(NDDatabaseTest, WorkHeldToASignedOutUsersDatabaseReadsAndWritesNothing) {
    auto mark = db->cacheDeletionMark();
    {
        NDDatabaseManager::TenureHold held(mark);
        ASSERT_TRUE(db->insertFolderViewFileCache(file("mine", "P", "mine.jpg")));
        EXPECT_TRUE(db->queryFolderViewFileCacheByContentID("mine"));
        EXPECT_FALSE(held.refused());
    }
    const std::string other = "user-change-held";
    db->removeDatabase(other);
    db->closeDatabase();
    db->openDatabase(other);
    ASSERT_TRUE(db->insertFolderViewFileCache(file("theirs", "P", "theirs.jpg")));
    EXPECT_FALSE(db->cacheDeletionMarkWithin(mark));
    {
        NDDatabaseManager::TenureHold held(mark);
        EXPECT_FALSE(db->queryFolderViewFileCacheByContentID("theirs"));
        EXPECT_TRUE(db->queryFolderViewFileCacheByParentCatalogID("P").empty());
        EXPECT_FALSE(db->insertFolderViewFileCache(file("late", "P", "late.jpg")));
        EXPECT_FALSE(db->deleteFolderViewFileCacheByContentID("theirs"));
        EXPECT_FALSE(db->setSdkConfigValueForKey("late", kNDSdkConfigSnapshotToken));
        EXPECT_TRUE(held.refused());
        EXPECT_TRUE(std::make_shared<NDOperationSession>()->beganUnderAnotherDatabase());
    }
    EXPECT_FALSE(std::make_shared<NDOperationSession>()->beganUnderAnotherDatabase());
    EXPECT_EQ(column(rows("SELECT contentID FROM OrlentaSdkFileCache"), "contentID"), std::vector<std::string>{"theirs"});
    EXPECT_TRUE(rows("SELECT * FROM OrlentaSdkConfig").empty());
    db->closeDatabase();
    db->openDatabase(user);
    EXPECT_EQ(column(rows("SELECT contentID FROM OrlentaSdkFileCache"), "contentID"), std::vector<std::string>{"mine"});
    db->removeDatabase(other);
}
