#pragma once
// Reads a flat XML document into element name -> text (the last run of
// characters of each element; a later element of a name replaces an earlier
// one; "root" and texts of exactly "\n" are left out). No network access and
// no entity loading.
#include <map>
#include <string>

#include "platform/foundation/Bytes.h"

class XMLHelper {
public:
    void startParse(const platform::Bytes& data);
    const std::map<std::string, std::string>& getDict() const { return dict_; }

    // Parser events.
    void characters(std::string text) { current_ = std::move(text); }
    void endElement(const std::string& name);

private:
    std::map<std::string, std::string> dict_;
    std::string current_;
};
