#include "platform/device/cardreader/SimulatedBand.h"

#include "platform/crypto/Hex.h"
#include "platform/device/cardreader/CardReader.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"

namespace platform {

void SimulatedBand::setInRange(bool v) {
    inRange_ = v;
    if (!v) CardReader::shared().bandLeftRange(*this);
}

void SimulatedBand::raiseDecodeError(int code) { CardReader::shared().bandReportedDecodeError(*this, code); }

SimulatedBands& SimulatedBands::shared() {
    static SimulatedBands bands;
    return bands;
}

SimulatedBands::SimulatedBands() {
    const std::string file = Settings::shared().string("device.card_reader_bands");
    if (file.empty()) return;
    const auto text = Files::readText(file);
    const Value list = text ? Value::parse(*text, nullptr, false) : Value();
    if (!list.is_array()) {
        Log::system().warn("card reader: {} holds no list of bands", file);
        return;
    }
    for (const auto& b : list) {
        if (!b.is_object()) continue;
        auto band = std::make_shared<SimulatedBand>(b.value("name", ""), b.value("identifier", ""));
        for (const auto& app : b.value("applications", Value::array())) {
            auto aid = Hex::decode(app.value("aid", ""));
            auto select = Hex::decode(app.value("select", ""));
            if (!aid.ok() || !select.ok()) continue;
            std::map<std::string, std::string> replies;
            const Value table = app.value("replies", Value::object());
            for (const auto& [command, reply] : table.items())
                if (reply.is_string()) replies[command] = reply.get<std::string>();
            band->secureElement().addApplication(aid.value(), replies, select.value());
        }
        bands_.push_back(std::move(band));
    }
}

void SimulatedBands::add(std::shared_ptr<SimulatedBand> band) {
    std::lock_guard lock(mutex_);
    bands_.push_back(std::move(band));
}

void SimulatedBands::removeAll() {
    std::lock_guard lock(mutex_);
    bands_.clear();
}

std::vector<std::shared_ptr<SimulatedBand>> SimulatedBands::inRange() const {
    std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<SimulatedBand>> out;
    for (const auto& b : bands_)
        if (b->inRange()) out.push_back(b);
    return out;
}

std::shared_ptr<SimulatedBand> SimulatedBands::find(const std::string& identifier) const {
    std::lock_guard lock(mutex_);
    for (const auto& b : bands_)
        if (b->identifier() == identifier) return b;
    return nullptr;
}

}  // namespace platform
