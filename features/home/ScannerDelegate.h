#pragma once
// Hears the text of a code the scan screen read (nothing when the code carries
// no text). The web container adopts it to turn the text into its payment page.
#include <optional>
#include <string>

class ScannerDelegate {
public:
    virtual ~ScannerDelegate() = default;
    virtual void scannerResultWithString(const std::optional<std::string>& text) = 0;
};
