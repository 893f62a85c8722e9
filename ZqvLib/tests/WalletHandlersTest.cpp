/*
 * Sends every action of the bundled table through a running service and checks that each is
 * answered under its own name. The collector below gathers the answers by action, and the test
 * compares them with the table's rows.
 */
#include <gtest/gtest.h>

#include "framework/DavedActionRequest.h"
#include "framework/DavedActionResponse.h"
#include "framework/DavedActionResult.h"
#include "framework/DavedService.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/testing/TestSupport.h"

using namespace platform;

namespace {
class HandlerResults : public DavedActionResult {
public:
    void refreshUIWithResultWithActionResponseWithErrorAtProgress(const std::string& name, int result,
                                                                  const std::shared_ptr<DavedActionResponse>& response,
                                                                  const std::exception_ptr&, int) override {
        // Keyed by name, so a second report for an action replaces the first and the map's size
        // counts distinct actions.
        results[name] = {result, response};
    }
    std::map<std::string, std::pair<int, std::shared_ptr<DavedActionResponse>>> results;
};
}  // namespace

// Every row of the shipped action table reaches a handler class of the
// wallet, which answers with code 0 and a response named after the action.
TEST(WalletHandlers, EveryActionOfTheTableIsAnsweredByItsHandlerClass) {
    auto table = PropertyList::load(*Bundle::main()->pathForResource("action", "plist"));
    ASSERT_TRUE(table && table->is_object());
    // Pins the number of rows: a row added or removed needs a change here, and an empty table
    // cannot pass by leaving the loops nothing to do.
    EXPECT_EQ(table->size(), 58u);
    auto service = std::make_shared<DavedService>();
    service->startService();
    auto screen = std::make_shared<HandlerResults>();
    for (const auto& row : table->items()) {
        auto request = std::make_shared<DavedActionRequest>();
        request->setActionName(row.key());
        service->handleActionRefreshUI(request, screen);
    }
    // Answers may arrive after the calls have returned; an action that is never answered fails
    // here by timeout.
    ASSERT_TRUE(platform::testing::waitFor([&] { return screen->results.size() == table->size(); }));
    for (const auto& result : screen->results) {
        SCOPED_TRACE(result.first);
        EXPECT_EQ(result.second.first, 0);
        ASSERT_TRUE(result.second.second);
        EXPECT_EQ(result.second.second->actionName(), result.first);
    }
    service->endService();
}
