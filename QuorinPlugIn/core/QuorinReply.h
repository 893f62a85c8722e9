#pragma once
// A reply of the payment server, read by XPath: an element's value is the
// text of the last node a path finds; a list is every node in document
// order. Parsed with network access and entity loading off.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Bytes.h"

class QuorinReply {
public:
    static constexpr const char* kSuccess = "000000";

    // Nothing when the bytes are not an XML document.
    static std::shared_ptr<QuorinReply> parse(const platform::Bytes& data);
    // A document without elements: what a reply that does not parse reads as.
    static std::shared_ptr<QuorinReply> empty();
    ~QuorinReply();

    // The string value of the last node `xpath` finds; nothing when none.
    std::optional<std::string> text(const std::string& xpath) const;
    std::vector<std::string> texts(const std::string& xpath) const;
    // "//ROOT/HEAD/RSPCD" and "//ROOT/BODY/" + name, empty when absent.
    std::string rspcd() const { return text("//ROOT/HEAD/RSPCD").value_or(""); }
    std::string body(const std::string& name) const { return text("//ROOT/BODY/" + name).value_or(""); }
    // Each node `xpath` finds as its child elements' names and texts (the
    // first child of a name counts).
    std::vector<std::map<std::string, std::string>> records(const std::string& xpath) const;

    struct Document;
    explicit QuorinReply(std::unique_ptr<Document> document);

private:
    std::unique_ptr<Document> document_;
};
