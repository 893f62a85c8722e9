#pragma once
// Who receives the text of a scanned set-top-box login code (nothing when
// the scan gave no text).
#include <optional>
#include <string>

class ScannerTovixDelegate {
public:
    virtual ~ScannerTovixDelegate() = default;
    virtual void scannerTovixResultWithString(const std::optional<std::string>& text) = 0;
};
