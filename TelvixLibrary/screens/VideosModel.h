#pragma once
// One title of a catalogue category, as the home, its cells, the film list
// and the detail page pass it around.
#include <string>
#include <vector>

#include "TelvixLibrary/screens/KeyValueMapper.h"
#include "platform/foundation/Value.h"

struct VideosModel {
    std::string action;
    std::string actionURL;
    std::string tid;  // the catalogue's "id"
    std::string image;
    std::string isNew;
    std::string name;
    std::string parent_id;
    std::string productPrice;

    // From a catalogue entry, "id" into `tid`.
    static VideosModel initWithDict(const platform::Value& dictionary);
    // Each property from the member of its own name (so "id" fills nothing).
    static VideosModel modelWithPropertyNames(const platform::Value& dictionary);

    platform::Value dictionaryRepresentation() const;
    std::string description() const { return dictionaryRepresentation().dump(); }
};
