/*
 * Builds a protobuf request from the current user context, converts it to a plain JSON value and
 * hands it to a fresh PostUtil, without waiting for the exchange to finish.
 */
#include "app/transport/TestUtil.h"

#include "app/UserContext.h"
#include "app/transport/PostUtil.h"
#include "messages/account/QueryHotSearchCountries.pb.h"
#include "messages/core/PlainJson.h"
#include "platform/foundation/Value.h"

void TestUtil::testRequest() {
    auto context = UserContext::getInstance();
    const platform::Value content = messages::plainJsonContent(*QueryHotSearchCountries::builder()
                                                                    .setCellphone(context->userTelNumber())
                                                                    .setAccessToken(context->userToken())
                                                                    .build());
    // The temporary PostUtil and the returned task can be dropped here, because the sender keeps
    // itself alive while its request is in flight. The empty block treats "1" and "0" alike.
    PostUtil::create()->msgTypeContentCallBack("queryHotSearchCountries", content,
                                               [](const platform::Value*, const std::string&) {});
}
