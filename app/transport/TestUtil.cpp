#include "app/transport/TestUtil.h"

#include "app/UserContext.h"
#include "app/transport/PostUtil.h"
#include "platform/foundation/Value.h"

void TestUtil::testRequest() {
    auto context = UserContext::getInstance();
    platform::Value content{{"cellphone", context->userTelNumber()}, {"accessToken", context->userToken()}};
    PostUtil::create()->msgTypeContentCallBack("queryHotSearchCountries", content,
                                               [](const platform::Value*, const std::string&) {});
}
