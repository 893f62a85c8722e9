// The TV module's reading of its servers' replies: an XML reply as its
// dictionary and a JSON reply as it parses, each dictionary and array in
// either read by every model the screens build from them.
#include "FuzzSupport.h"
#include "TelvixLibrary/earn/LevelInfoEntity.h"
#include "TelvixLibrary/live/TVProgram.h"
#include "TelvixLibrary/live/TVStation.h"
#include "TelvixLibrary/live/TVStationDetail.h"
#include "TelvixLibrary/models/CoinHistoryEntity.h"
#include "TelvixLibrary/models/CoinInfoEntity.h"
#include "TelvixLibrary/models/JSONModel.h"
#include "TelvixLibrary/net/HTXMLParserResponseSerializer.h"
#include "platform/net/HttpResponse.h"

// Decodes the same bytes independently as XML and as JSON, and passes whatever either gives to one
// recursive reader. That reader tries the models on a value, then goes into its children. Model
// results aren't compared, so the models have only to survive any shape of data.
PELIX_FUZZ_SET_UP

namespace {
// Both readers get the value whatever its shape, so the array reader also meets objects and the
// dictionary reader arrays.
template <class Record>
void model(const platform::Value& value) {
    platform::Error error;
    JSONModel<Record>::fromDictionary(value, &error);
    JSONModel<Record>::arrayOfModelsFromDictionaries(value, &error);
}

void read(const platform::Value& value, int depth) {
    // Bounds the stack on deeply nested input. The root is depth 0, so 17 levels are read.
    if (depth > 16) return;
    if (value.is_object()) {
        // Encodes the model and decodes it again, so the decoder runs on what the encoder writes.
        TVProgram::initWithCoder(TVProgram::modelObjectWithDictionary(value).encodeWithCoder());
        TVProgram::modelObjectWithOrbiskDictionary(value).dictionaryRepresentation();
        TVStation::initWithCoder(TVStation::modelObjectWithDictionary(value).encodeWithCoder());
        TVStationDetail::initWithCoder(TVStationDetail::modelObjectWithDictionary(value).encodeWithCoder());
        TVStationDetail::initWithOrbiskDictionary(value);
    }
    if (value.is_object() || value.is_array()) {
        model<CoinInfoEntity>(value);
        model<CoinHistoryEntity>(value);
        model<LevelInfoEntity>(value);
        // Strings and numbers don't get here, which ends the descent at the leaves.
        for (const auto& child : value) read(child, depth + 1);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = pelix_fuzz::text(data, size);
    platform::HttpResponse response;
    response.status = 200;
    response.headers = platform::HttpHeaders{{"Content-Type", "text/xml"}};
    response.body.assign(data, data + size);
    std::string error;
    if (auto xml = HTXMLParserResponseSerializer::serializer().responseObjectForResponseDataError(response, &error)) {
        read(*xml, 0);
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, tested
    // below.
    auto json = platform::Value::parse(text.begin(), text.end(), nullptr, false);
    if (!json.is_discarded()) read(json, 0);
    return 0;
}
