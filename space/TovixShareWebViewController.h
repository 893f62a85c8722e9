#pragma once
// The set-top-box web service's page of the family album in the web
// container; its right bar button opens the scanner of the box's login code,
// and a scanned address on the service is loaded with the user's token.
#include <optional>
#include <string>

#include "shell/MyWebViewController.h"
#include "space/ScannerTovixDelegate.h"

class TovixShareWebViewController : public MyWebViewController, public ScannerTovixDelegate {
public:
    static constexpr const char* kClassName = "TovixShareWebViewController";
    const char* className() const override { return kClassName; }

    void viewDidLoad() override;
    void rightButtonTouch(platform::Control& sender) override;
    void scannerTovixResultWithString(const std::optional<std::string>& text) override;
};
