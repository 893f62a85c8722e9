#pragma once
// Hears the text of a code the scan screen read (nothing when the code carries
// no text). The web container adopts it to turn the text into its payment page.
#include <memory>
#include <optional>
#include <string>

class ScannerDelegate {
public:
    virtual ~ScannerDelegate() = default;
    virtual void scannerResultWithString(const std::optional<std::string>& text) = 0;
};

// A screen that reads a code and hands its text to a scanner delegate: the
// scan screen, which the web container makes by class name from below it.
class ScannerScreen {
public:
    virtual ~ScannerScreen() = default;
    virtual void setScannerDelegate(std::weak_ptr<ScannerDelegate> delegate) = 0;
};
