#pragma once
// Opens a page of the merchant screens in the web container, pushed with the
// bottom bar hidden. A server's link goes through `pushIfAllowed`, which opens
// only what MerchantLinks lets the container open.
#include <string>

namespace platform {
class ViewController;
}

class MerchantWebPage {
public:
    // `caller` is the container's caller tag, when given.
    static void push(platform::ViewController& from, const std::string& title, const std::string& url,
                     const std::string& caller = {});
    // False, opening nothing, for a link the container may not open.
    static bool pushIfAllowed(platform::ViewController& from, const std::string& title, const std::string& url);
};
