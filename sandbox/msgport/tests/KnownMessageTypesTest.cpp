// Every message type the application can send is known to the message-port
// stand-in, with a fixture. The types come from the source tree itself: the
// schemas' type options and the senders' calls (a type written at the call or
// a constant of the calling file or of a header it includes). This program
// links the stand-in alone, so a message library the stand-in does not link
// shows here, however many libraries the application's own tests link.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "messages/billkinds/BillKinds.h"
#include "messages/core/MessageTypeRegistry.h"
#include "sandbox/msgport/MsgPortStandIn.h"

namespace fs = std::filesystem;
using messages::MessageTypeRegistry;
using messages::Transport;

namespace {

const fs::path kRoot = PELIX_SOURCE_DIR;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A type sent, and where it was found.
struct SentType {
    std::string type;
    Transport transport;
    std::string where;
};

// The schemas' own types: (pelix.msg_type) travels in the envelope,
// (pelix.json_type) as plain JSON.
std::vector<SentType> schemaTypes() {
    static const std::regex option(R"re(option\s*\(pelix\.(msg_type|json_type)\)\s*=\s*"([^"]+)")re");
    std::vector<SentType> out;
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / "messages")) {
        if (entry.path().extension() != ".proto") continue;
        const auto rel = fs::relative(entry.path(), kRoot).string();
        if (rel.find("/tests/") != std::string::npos || rel.starts_with("messages/core/")) continue;
        const std::string text = readFile(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it) {
            out.push_back({(*it)[2].str(), (*it)[1] == "msg_type" ? Transport::MessagePort : Transport::PlainJson, rel});
        }
    }
    return out;
}

bool skipped(const fs::path& rel) {
    static const std::set<std::string> folders{".git", "sandbox", "bench", "fuzz", "tools", "messages", "platform",
                                              "engine", "docs", "resources", "cmake", "scripts", "tests"};
    for (const auto& part : rel) {
        const std::string name = part.string();
        if (folders.count(name) || name.starts_with("build")) return true;
    }
    return false;
}

// The text of a constant named in a call: in the calling file, its header, or a header it includes.
std::optional<std::string> constantValue(const std::string& name, const fs::path& file) {
    const std::regex definition(name + R"re(\s*(\[\])?\s*=\s*"([^"]+)")re");
    std::vector<fs::path> candidates{file};
    auto header = file;
    header.replace_extension(".h");
    candidates.push_back(header);
    static const std::regex include(R"re(#include\s+"([^"]+\.h)")re");
    const std::string text = readFile(file);
    for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it)
        candidates.push_back(kRoot / (*it)[1].str());
    for (const auto& candidate : candidates) {
        if (!fs::is_regular_file(candidate)) continue;
        const std::string body = readFile(candidate);
        std::smatch m;
        if (std::regex_search(body, m, definition)) return m[2].str();
    }
    return std::nullopt;
}

struct SenderScan {
    std::vector<SentType> types;
    std::vector<std::string> unresolved;  // a constant the scan could not read: the scan would miss a type
};

// The senders' calls of the sender: the enciphered operations (newMsgTypeContent...)
// and the plain-JSON ones (msgTypeContent...), whose first argument is the type
// (or a bill kind's message, read from the table of kinds);
// and, in the files that send, every dotted type handed to a helper of their own.
SenderScan senderTypes() {
    static const std::regex call(
        R"re(\b(newMsgTypeContent|msgTypeContent)(CallBack|DelegateWithName|Delegate)\(\s*(?:"([^"]+)"|((?:\w+::)*(k[A-Z]\w*))\b(?!\s*\()|\w*[Mm]essages\.(companies|bill|order)\b))re");
    static const std::regex dotted(R"re(\w\(\s*"(\d+\.\d+\.\d+)")re");
    SenderScan scan;
    for (auto it = fs::recursive_directory_iterator(kRoot); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path rel = fs::relative(it->path(), kRoot);
        if (it->is_directory()) {
            if (skipped(rel)) it.disable_recursion_pending();
            continue;
        }
        const auto ext = it->path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = readFile(it->path());
        if (text.find("PostUtil") == std::string::npos) continue;
        for (std::sregex_iterator m(text.begin(), text.end(), call), end; m != end; ++m) {
            const Transport transport = (*m)[1] == "msgTypeContent" ? Transport::PlainJson : Transport::MessagePort;
            if ((*m)[3].matched) {
                scan.types.push_back({(*m)[3].str(), transport, rel.string()});
            } else if ((*m)[6].matched) {  // a bill kind's message: that of every kind
                for (const auto& kind : billkinds::kBillKinds) {
                    const auto& sent = kind.messages;
                    const std::string type = (*m)[6] == "companies" ? sent.companies : (*m)[6] == "bill" ? sent.bill : sent.order;
                    scan.types.push_back({type, transport, rel.string() + " (" + kind.name + ")"});
                }
            } else if (auto value = constantValue((*m)[5].str(), it->path())) {
                scan.types.push_back({*value, transport, rel.string() + " " + (*m)[4].str()});
            } else {
                scan.unresolved.push_back(rel.string() + ": " + (*m)[4].str());
            }
        }
        for (std::sregex_iterator m(text.begin(), text.end(), dotted), end; m != end; ++m) {
            // Either road: the helper may send it enciphered or as plain JSON.
            const std::string type = (*m)[1].str();
            const bool enciphered = MessageTypeRegistry::shared().descriptorFor(type) != nullptr;
            scan.types.push_back({type, enciphered ? Transport::MessagePort : Transport::PlainJson, rel.string()});
        }
    }
    return scan;
}

// What the stand-in lacks to answer the type, or nothing.
std::string lack(const SentType& sent) {
    std::string why;
    if (sent.transport == Transport::MessagePort && !MessageTypeRegistry::shared().descriptorFor(sent.type))
        why += " it cannot decode the envelope's message;";
    if (!sandbox::MsgPortStandIn::hasFixture(sent.type)) why += " it has no fixture;";
    return why;
}

TEST(KnownMessageTypesTest, EveryTypeTheSchemasGiveIsDecodedAndAnswered) {
    const auto types = schemaTypes();
    ASSERT_GT(types.size(), 100u);
    std::set<std::string> telecom;
    for (const auto& sent : types) {
        EXPECT_EQ(lack(sent), "") << sent.type << " (" << sent.where << ")";
        if (sent.where.starts_with("messages/telecom/")) telecom.insert(sent.type);
    }
    // The garden's coin collection and the coin balance: the types that went missing once.
    EXPECT_EQ(telecom, (std::set<std::string>{"2.10.1", "2.18.1"}));
    EXPECT_TRUE(MessageTypeRegistry::shared().conflicts().empty());
}

TEST(KnownMessageTypesTest, EveryTypeTheSendersSendIsKnownWithAFixture) {
    const auto scan = senderTypes();
    EXPECT_TRUE(scan.unresolved.empty()) << scan.unresolved.front();
    std::set<std::string> seen;
    for (const auto& sent : scan.types) {
        seen.insert(sent.type);
        EXPECT_EQ(lack(sent), "") << sent.type << " sent from " << sent.where;
    }
    // The scan reaches the senders of each road and of the game.
    for (const char* type : {"1.8.1", "1.45.1", "2.10.1", "2.18.1", "chargeWaterElectronicGasAccount", "3.15.1",
                             "getWeatherInfo", "enlargeSpace"})
        EXPECT_TRUE(seen.count(type)) << type;
}

}  // namespace
