#include "sandbox/cardcompany/TransitMac.h"

#include "sandbox/cardcompany/BigEndian.h"

#include "platform/crypto/Hex.h"
#include "platform/crypto/Hmac.h"
#include "platform/foundation/Settings.h"

using platform::Bytes;

namespace sandbox {
namespace {

void putText(Bytes& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

Bytes common(const char* step, const TransitLoad& load) {
    Bytes data;
    putText(data, step);
    putBigEndian(data, load.amount, 4);
    data.push_back(0x02);  // a load
    putText(data, load.terminal);
    data.insert(data.end(), load.random.begin(), load.random.end());
    putBigEndian(data, load.serial, 2);
    return data;
}

Bytes sign(const Bytes& data) {
    const Bytes k = TransitMac::key();
    Bytes mac = platform::Hmac::compute(platform::DigestAlgorithm::SHA256, platform::ByteView(k.data(), k.size()),
                                        platform::ByteView(data.data(), data.size()));
    mac.resize(4);
    return mac;
}

}  // namespace

Bytes TransitMac::key() {
    auto key = platform::Hex::decode(platform::Settings::shared().string("sandbox.transit_mac_key"));
    return key.ok() ? key.value() : Bytes{};
}

Bytes TransitMac::mac1(const TransitLoad& load) {
    Bytes data = common("MAC1", load);
    putBigEndian(data, load.balance, 4);
    return sign(data);
}

Bytes TransitMac::mac2(const TransitLoad& load, const std::string& datetime) {
    Bytes data = common("MAC2", load);
    putText(data, datetime);
    return sign(data);
}

Bytes TransitMac::tac(const TransitLoad& load, const std::string& datetime) {
    Bytes data = common("TAC", load);
    putBigEndian(data, std::uint64_t(load.balance) + load.amount, 4);
    putText(data, datetime);
    return sign(data);
}

std::string TransitMac::hex(const Bytes& bytes) {
    return platform::Hex::encode(platform::ByteView(bytes.data(), bytes.size()), platform::Hex::Case::Upper);
}

}  // namespace sandbox
