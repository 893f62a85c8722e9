// The contacts-sync client's reading of its server's replies: the JSON
// body, its error member, and every reply model over the body and its result.
#include "FuzzSupport.h"
#include "SyncLibary/CVApnObject.h"
#include "SyncLibary/CVJSON.h"
#include "SyncLibary/CVOnLineContactsEngine.h"
#include "SyncLibary/Model/CVNetworkDataRootNode.h"
#include "SyncLibary/Model/CVNetworkError.h"
#include "SyncLibary/Model/CVSyncInfo.h"
#include "SyncLibary/Model/CVSyncResult.h"

// Parses the input as JSON once, then runs one set of readers over the root value and over up to
// four of its members. Results are dropped, not compared.
PELIX_FUZZ_SET_UP

namespace {
// The value may be of any JSON type, since neither caller checks it. The arrows below therefore
// need the readers to give an object even for a number or a string.
void read(const platform::Value& value) {
    using M = CVNetworkDataModel;
    M::objectWithJsonDic<CVApnObject>(value);
    M::objectWithJsonDic<CVNetworkError>(value);
    M::objectWithJsonDic<CVNetworkDataRootNode>(value)->error();
    M::objectWithJsonDic<CVOnlineContact>(value)->result();
    M::objectsWithJsonArray<CVApnObject>(value);
    // A new result for each action, 0 to 3, keeps one parse from affecting the next.
    for (int action = 0; action < 4; ++action) CVSyncResult().parseSyncAction(value, action);
    CVJSON::replyError(value);
    CVJSON::integerValue(value);
    CVJSON::stringValue(value);
    CVSyncInfo::initWithIDSidVcardItemsType(value, value, value, 0)->description();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto reply = CVJSON::objectFromCVJSONData(platform::Bytes(data, data + size));
    if (!reply) return 0;
    read(*reply);
    if (reply->is_object()) {
        // For {"result":{"error":5}} the readers see the whole object, then {"error":5}; the 5
        // isn't visited separately.
        for (const char* key : {"result", "error", "data", "contacts"}) {
            if (auto member = CVJSON::cv_jsonObjectForKey(*reply, key)) read(*member);
        }
    }
    return 0;
}
