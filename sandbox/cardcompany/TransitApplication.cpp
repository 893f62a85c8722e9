#include "sandbox/cardcompany/TransitApplication.h"

#include "sandbox/cardcompany/BigEndian.h"

#include "platform/crypto/Hex.h"
#include "platform/crypto/Hmac.h"
#include "platform/crypto/Random.h"
#include "platform/device/cardreader/SimulatedBand.h"
#include "platform/foundation/Settings.h"

using platform::Bytes;

namespace sandbox {
namespace {

Bytes fromHex(const std::string& text) {
    auto bytes = platform::Hex::decode(text);
    return bytes.ok() ? bytes.value() : Bytes{};
}

void putHex(Bytes& out, const std::string& hex) {
    const Bytes b = fromHex(hex);
    out.insert(out.end(), b.begin(), b.end());
}

Bytes ok(Bytes data) {
    data.push_back(0x90);
    data.push_back(0x00);
    return data;
}

Bytes status(std::uint8_t sw1, std::uint8_t sw2) { return {sw1, sw2}; }

std::uint32_t read32(const Bytes& b, std::size_t at) {
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

}  // namespace

TransitApplication::TransitApplication() : pin_(platform::Settings::shared().string("life.card_pin")) {
    records_.push_back(Record{"06", 200, "20170312", "093005"});
    records_.push_back(Record{"02", 5000, "20170310", "181500"});
}

void TransitApplication::installOn(platform::SimulatedBand& band) {
    std::weak_ptr<TransitApplication> weak = shared_from_this();
    // The SELECT answer is a short FCI naming the application.
    band.secureElement().addApplication(
        fromHex(kAid),
        [weak](const Bytes& command) -> std::optional<Bytes> {
            auto self = weak.lock();
            if (!self) return Bytes{0x6F, 0x00};
            return self->process(command);
        },
        fromHex("6F08840603134546513101"));
}

void TransitApplication::setCardNumber(const std::string& hexDigits, std::uint32_t serial) {
    std::lock_guard lock(mutex_);
    cardHex_ = hexDigits;
    serial_ = serial;
}

std::string TransitApplication::cardCode() const {
    std::lock_guard lock(mutex_);
    std::string serial = std::to_string(serial_);
    if (serial.size() < 8) serial.insert(0, 8 - serial.size(), '0');
    return cardHex_ + serial;
}

void TransitApplication::setBalance(std::uint32_t fen) {
    std::lock_guard lock(mutex_);
    balance_ = fen;
}

std::uint32_t TransitApplication::balance() const {
    std::lock_guard lock(mutex_);
    return balance_;
}

void TransitApplication::setPin(std::string digits) {
    std::lock_guard lock(mutex_);
    pin_ = std::move(digits);
}

void TransitApplication::setEffectiveDate(std::string digits) {
    std::lock_guard lock(mutex_);
    effectiveDate_ = std::move(digits);
}

std::string TransitApplication::effectiveDate() const {
    std::lock_guard lock(mutex_);
    return effectiveDate_;
}

void TransitApplication::addRecord(Record record) {
    std::lock_guard lock(mutex_);
    records_.insert(records_.begin(), std::move(record));
    if (records_.size() > kMaxRecords) records_.resize(kMaxRecords);
}

std::vector<TransitApplication::Record> TransitApplication::records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

std::uint16_t TransitApplication::onlineSerial() const {
    std::lock_guard lock(mutex_);
    return onlineSerial_;
}

std::vector<std::string> TransitApplication::commands() const {
    std::lock_guard lock(mutex_);
    return commands_;
}

bool TransitApplication::received(const std::string& prefix) const {
    for (const auto& c : commands())
        if (c.rfind(prefix, 0) == 0) return true;
    return false;
}

void TransitApplication::answerWith(const std::string& prefix, std::optional<std::string> answerHex) {
    std::lock_guard lock(mutex_);
    overrides_.emplace_back(prefix, std::move(answerHex));
}

Bytes TransitApplication::cardFile() const {
    Bytes f;
    putHex(f, "3100");          // issuer
    putHex(f, "5710");          // city
    putHex(f, "0001");          // industry
    putHex(f, "01");            // not kept
    putHex(f, "00");            // reserved
    putHex(f, cardHex_);        // bytes 8 to 11
    putBigEndian(f, serial_, 4);  // bytes 12 to 15
    putHex(f, "0102");          // main and sub-type
    putHex(f, "20160101");      // issue date
    putHex(f, "000000000001");  // issuing equipment
    putHex(f, "0100");          // version
    return f;
}

Bytes TransitApplication::selectAnswer() const {
    Bytes f(30, 0x00);
    f.push_back(0x01);              // card flag, byte 30
    f.insert(f.end(), 11, 0x00);    // to byte 42
    putHex(f, "20160101");          // start, bytes 42 to 45
    putHex(f, effectiveDate_);      // validity, bytes 46 to 49
    f.resize(56, 0x00);
    return f;
}

Bytes TransitApplication::recordAnswer(const Record& r) const {
    Bytes f;
    putBigEndian(f, 1, 2);  // transaction serial
    putBigEndian(f, 0, 3);  // overdraw limit
    putBigEndian(f, r.amount, 4);
    putHex(f, r.type);
    putHex(f, r.terminal);
    putHex(f, r.date);
    putHex(f, r.time);
    return f;
}

std::optional<Bytes> TransitApplication::process(const Bytes& command) {
    std::lock_guard lock(mutex_);
    const std::string hex = TransitMac::hex(command);
    commands_.push_back(hex);
    for (auto it = overrides_.rbegin(); it != overrides_.rend(); ++it)
        if (hex.rfind(it->first, 0) == 0) {
            if (!it->second) return std::nullopt;
            return fromHex(*it->second);
        }
    if (command.size() < 4) return status(0x67, 0x00);
    const std::uint8_t cla = command[0], ins = command[1], p1 = command[2], p2 = command[3];
    const Bytes data = command.size() > 5 ? Bytes(command.begin() + 5, command.end()) : Bytes{};

    if (cla == 0x00 && ins == 0xB0 && p1 == 0x85) return ok(cardFile());
    if (cla == 0x00 && ins == 0xA4 && hex == "00A40000023F01") return ok(selectAnswer());
    if (cla == 0x80 && ins == 0x5C && p2 == 0x02) {
        Bytes b;
        putBigEndian(b, balance_, 4);
        return ok(b);
    }
    if (cla == 0x00 && ins == 0xB2 && p2 == 0xC4) {
        if (p1 < 1 || p1 > records_.size()) return status(0x6A, 0x83);  // record not found
        return ok(recordAnswer(records_[p1 - 1]));
    }
    if (cla == 0x00 && ins == 0x20) {
        verified_ = TransitMac::hex(data) == pin_;
        return verified_ ? status(0x90, 0x00) : status(0x63, 0xC2);
    }
    if (cla == 0x80 && ins == 0x50 && p1 == 0x00 && p2 == 0x02) {
        if (!verified_) return status(0x69, 0x82);  // security status not satisfied
        if (command[4] != 0x0B || data.size() < 11 || data[0] != 0x01) return status(0x67, 0x00);
        TransitLoad load;
        load.balance = balance_;
        load.amount = read32(data, 1);
        load.terminal = TransitMac::hex(Bytes(data.begin() + 5, data.begin() + 11));
        load.serial = onlineSerial_;
        load.random = platform::Random::bytes(4);
        if (std::uint64_t(balance_) + load.amount > 0x7FFFFFFF) return status(0x94, 0x01);
        pending_ = load;
        Bytes answer;
        putBigEndian(answer, balance_, 4);
        putBigEndian(answer, onlineSerial_, 2);
        putHex(answer, "01");  // key version
        putHex(answer, "00");  // algorithm
        answer.insert(answer.end(), load.random.begin(), load.random.end());
        const Bytes mac = TransitMac::mac1(load);
        answer.insert(answer.end(), mac.begin(), mac.end());
        return ok(answer);
    }
    if (cla == 0x80 && ins == 0x52) {
        if (!pending_) return status(0x69, 0x85);
        if (command[4] != 0x0B || data.size() < 11) return status(0x67, 0x00);
        const std::string datetime = TransitMac::hex(Bytes(data.begin(), data.begin() + 7));
        const Bytes mac2(data.begin() + 7, data.begin() + 11);
        TransitLoad load = *pending_;
        pending_.reset();
        const Bytes expected = TransitMac::mac2(load, datetime);
        if (!platform::Hmac::equal(platform::ByteView(mac2.data(), mac2.size()), platform::ByteView(expected.data(), expected.size())))
            return status(0x93, 0x02);  // MAC invalid
        const Bytes tac = TransitMac::tac(load, datetime);
        balance_ += load.amount;
        ++onlineSerial_;
        records_.insert(records_.begin(), Record{"02", load.amount, datetime.substr(0, 8), datetime.substr(8, 6), load.terminal});
        if (records_.size() > kMaxRecords) records_.resize(kMaxRecords);
        return ok(tac);
    }
    return status(0x6D, 0x00);
}

}  // namespace sandbox
