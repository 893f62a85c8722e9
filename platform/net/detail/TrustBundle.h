#pragma once
// The certificate authorities a TLS connection trusts: the system store, the
// file of the setting "net.extra_ca_file" and a request's own extra file. The
// extra ones go into one bundle file per combination, so that connections with
// different trust are never mixed up by connection reuse (curl tells them
// apart by that file); the system store stays in its folder beside it.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform::net_detail {

struct TrustChoice {
    std::optional<std::filesystem::path> bundle;  // none: the system store alone
    std::string error;                            // set when the request's own file is unusable
};

// Shared: the choice of the last request of the same trust is handed on as it is.
std::shared_ptr<const TrustChoice> trustFor(const std::optional<std::filesystem::path>& requestExtra);

// Writes the bundle file `path` again, as it was made, when it has gone (the
// caches were cleared): asked as a connection is opened, before its handshake
// reads the file. Any other file is left alone.
void restoreBundle(const std::string& path);

}  // namespace platform::net_detail
