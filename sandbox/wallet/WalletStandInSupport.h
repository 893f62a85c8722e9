#pragma once
// What the wallet and partner-platform stand-ins share: reading the flat XML
// of their requests as the servers do (element after element, in order,
// nothing else between them), and their fixture files.
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/ValueForward.h"

namespace sandbox::wallet {

using Fields = std::vector<std::pair<std::string, std::string>>;

// What both servers put before every reply and expect before a request.
inline constexpr const char* kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// Reads "<NAME>value</NAME>" runs from `at` up to `end` (the parent's closing
// tag, which it passes); a record's children follow it as "NAME.CHILD"
// entries. False at anything else.
bool readElements(const std::string& text, std::size_t& at, const std::string& end, Fields& out);

// The five predefined entities replaced.
std::string unescaped(std::string text);

// A JSON file under sandbox/fixtures/ (or $PELIX_SANDBOX_FIXTURES_ROOT), read
// once; an empty object when it is missing.
const platform::Value& fixtureJson(const std::string& relativePath);

}  // namespace sandbox::wallet
