// The cloud framework's XML reader: every node it gives can be walked,
// printed and turned into a dictionary.
#include "FXCore/X/XmlParser/FXXmlParser.h"
#include "FuzzSupport.h"
#include "platform/foundation/Value.h"

PELIX_FUZZ_SET_UP

namespace {
void walk(const std::shared_ptr<FXXmlNode>& node, int depth) {
    if (!node || depth > 64) return;
    node->name();
    node->stringValue();
    node->attributeValue("id");
    node->xmlNodes("item");
    node->childElementNames();
    for (const auto& child : node->childXmlNodes()) walk(child, depth + 1);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FXXmlParser parser{std::string(pelix_fuzz::text(data, size))};
    auto root = parser.rootNode();
    if (!root) return 0;
    walk(root, 0);
    root->dictionaryValue();
    root->XMLString();
    root->description();
    return 0;
}
