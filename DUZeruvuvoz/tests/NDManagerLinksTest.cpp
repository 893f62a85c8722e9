#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Model/AddShareParam.h"
#include "DUZeruvuvoz/Model/GetOutLinkInfoParam.h"
#include "DUZeruvuvoz/Model/GetOutLinkLstParam.h"
#include "DUZeruvuvoz/Model/GetOutLinkParam.h"
#include "DUZeruvuvoz/Model/ListShareParam.h"
#include "DUZeruvuvoz/tests/NDActionStandIns.h"
#include "DUZeruvuvoz/tests/NDDatabaseTestSupport.h"
#include "FXSchedule/X/Action/FXGeneralActionBase.h"

namespace {
class LinkStep : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(LinkStep)
    std::atomic<int> started{0};
    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override {
        ++started;
        hostManager()->actionExecuteSuccess(session);
    }

protected:
    LinkStep() = default;
};

class NDManagerLinksTest : public NDDatabaseTest {
protected:
    void SetUp() override {
        NDDatabaseTest::SetUp();
        manager = NDManager::shareInstance();
        if (!manager->isRegisteredToCenter()) manager->registerToManagerCenter();
        for (const char* name : {"GetOutLinksAction", "GetOutLinkLstAction", "GetOutLinkInfoAction", "ListLinkAction"})
            standIns.put(name, [] { return LinkStep::defaultInstance(); });
        started = LinkStep::defaultInstance()->started;
    }
    void TearDown() override {
        EXPECT_TRUE(fxtest::waitFor([&] { return LinkStep::defaultInstance()->started == started + expected; }));
        NDDatabaseTest::TearDown();
    }
    NDActionStandIns standIns;
    std::shared_ptr<NDManager> manager;
    int started = 0;
    int expected = 0;
};
}  // namespace

TEST_F(NDManagerLinksTest, NumberWindows) {
    struct Case {
        std::int64_t b, e;
        bool valid;
    } cases[] = {{-1, 0, true}, {0, 5, false}, {-2, 5, false}, {3, 2, false}, {2, 2, true}, {1, 0, false}};
    for (const auto& c : cases) EXPECT_EQ(NDManager::isValidNumberWindow(c.b, c.e), c.valid) << c.b << " " << c.e;
    auto list = std::make_shared<GetOutLinkLstInput>();
    list->getOutLinkLstReq = std::make_shared<GetOutLinkLstReq>();
    list->getOutLinkLstReq->bNum = -1;
    ASSERT_NE(manager->getOutLinksListWithLinkReqError(list, nullptr), 0u);
    EXPECT_EQ(list->getOutLinkLstReq->bNum, 1);
    EXPECT_EQ(list->getOutLinkLstReq->eNum, 200);
    auto share = std::make_shared<ListShareInput>();
    share->beginIndex = 1;
    share->endIndex = 10;
    for (int order : {6, -1}) {
        share->orderType = order;
        EXPECT_EQ(manager->listLinkError(share, nullptr), 0u) << order;
    }
    share->orderType = 5;
    EXPECT_NE(manager->listLinkError(share, nullptr), 0u);
    expected = 2;
}

TEST_F(NDManagerLinksTest, LinkCountsAndLengths) {
    auto links = std::make_shared<GetOutLinkInput>();
    links->getOutLinkReq = std::make_shared<GetOutLinkReq>();
    links->getOutLinkReq->coIDLst.assign(30, "c");
    links->getOutLinkReq->caIDLst.assign(20, "a");
    EXPECT_NE(manager->getOutLinksWithLinkReqError(links, nullptr), 0u);
    links->getOutLinkReq->caIDLst.assign(21, "a");
    EXPECT_EQ(manager->getOutLinksWithLinkReqError(links, nullptr), 0u);

    auto info = std::make_shared<GetOutLinkInfoInput>();
    info->getOutLinkInfoReq = std::make_shared<GetOutLinkInfoReq>();
    info->getOutLinkInfoReq->bNum = 1;
    info->getOutLinkInfoReq->eNum = 1;
    info->getOutLinkInfoReq->pCaID = "p";
    info->getOutLinkInfoReq->linkID = std::string(33, 'l');
    EXPECT_EQ(manager->getOutLinksInfoWithLinkReqError(info, nullptr), 0u);
    info->getOutLinkInfoReq->linkID = std::string(32, 'l');
    EXPECT_NE(manager->getOutLinksInfoWithLinkReqError(info, nullptr), 0u);

    platform::Error error;
    auto add = std::make_shared<AddShareInput>();
    add->path.assign(51, "c1");
    EXPECT_EQ(manager->addLinkError(add, &error), 0u);
    add->path = {"/not/cached.jpg", "/not/cached/"};
    EXPECT_EQ(manager->addLinkError(add, &error), 0u);
    EXPECT_EQ(error.code, 6) << "nothing resolved: the outlink operation refuses";
    add->path = {"content-1"};
    EXPECT_NE(manager->addLinkError(add, nullptr), 0u);
    expected = 3;
}
