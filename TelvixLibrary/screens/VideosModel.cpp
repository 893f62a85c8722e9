/*
 * Fills a VideosModel from a dictionary and writes it back through one table of keys and members,
 * in which only the key for tid changes: "id" for catalogue entries, "tid" for the model's own
 * form.
 */
#include "TelvixLibrary/screens/VideosModel.h"

using platform::Value;

namespace {

std::vector<KeyValueProperty<VideosModel>> propertiesUnder(const char* tidKey) {
    return {{"action", &VideosModel::action}, {"actionURL", &VideosModel::actionURL}, {tidKey, &VideosModel::tid},
            {"image", &VideosModel::image},   {"isNew", &VideosModel::isNew},         {"name", &VideosModel::name},
            {"parent_id", &VideosModel::parent_id}, {"productPrice", &VideosModel::productPrice}};
}

}  // namespace

VideosModel VideosModel::initWithDict(const Value& dictionary) {
    static const auto properties = propertiesUnder("id");
    return KeyValueMapper::modelWithDictionary(dictionary, properties);
}

VideosModel VideosModel::modelWithPropertyNames(const Value& dictionary) {
    static const auto properties = propertiesUnder("tid");
    return KeyValueMapper::modelWithDictionary(dictionary, properties);
}

// Writes tid under "tid", so modelWithPropertyNames is the reader that matches this output;
// initWithDict looks under "id".
Value VideosModel::dictionaryRepresentation() const {
    Value out = Value::object();
    for (const auto& p : propertiesUnder("tid")) out[p.key] = this->*p.member;
    return out;
}
