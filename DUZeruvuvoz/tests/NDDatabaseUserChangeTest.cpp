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
