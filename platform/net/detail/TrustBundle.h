#pragma once
// The certificate authorities a TLS connection trusts: the system store, the
// file of the setting "net.extra_ca_file" and a request's own extra file. The
// extra ones go into one bundle in memory per combination, handed to curl as
// it is (nothing is written, so a full disk or a read-only home changes
// nothing); curl tells connections of different trust apart by the bundle's
// bytes, so connection reuse never mixes them up. The system store stays in
// its folder beside it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform::net_detail {

struct TrustChoice {
    std::shared_ptr<const std::string> bundle;  // PEM text; none: the system store alone
    std::string error;                          // set when the request's own file is unusable
};

// Shared: the choice of the last request of the same trust is handed on as it is.
std::shared_ptr<const TrustChoice> trustFor(const std::optional<std::filesystem::path>& requestExtra);
// The same, for a caller that has asked the settings for their changes already (Settings::changes()).
std::shared_ptr<const TrustChoice> trustFor(const std::optional<std::filesystem::path>& requestExtra,
                                            std::uint64_t settingsChanges);

}  // namespace platform::net_detail
