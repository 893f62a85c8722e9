#pragma once
// What the life tab and its add-module page open: native modules by a fixed
// table of ids (each screen made by class name, so a screen this build lacks
// is a clean "being built" toast), web modules, tips and the red-packet
// pages in the web container. Pages open only over HTTPS on the hosts of
// "life.page_hosts": the web container shares the session with the page.
#include <optional>
#include <string>
#include <vector>

#include "messages/life/GetChargeDiscountInfo3131.pb.h"
#include "platform/foundation/ValueForward.h"

class PelixBaseViewController;

class LifeModuleRouting {
public:
    // The two openers route some ids apart (a bill kind the home hands over as exchange JSON, "oil", "accumulationfund").
    enum class Table { Home, AddPage };

    // Fills the life home's routing hook.
    static void install();

    // The bill kinds' notices of the discount reply.
    using Notices = std::vector<GetChargeDiscountInfo::Reply::ItemList>;
    // The notices of a discount reply, each field read as the routing reads
    // texts (a number as its text), whatever rule its screen reads the rest by.
    static Notices noticesOf(const platform::Value* reply);
    // The notice of the first entry of that type, or "".
    static std::string noticeOf(const Notices& noticeArray, const std::string& type);

    // Opens a native module on the screen's navigation controller; nothing without an id.
    static void buttonTouchAndModuleName(PelixBaseViewController& from, Table table,
                                         const std::optional<std::string>& moduleId, const std::string& moduleName,
                                         const Notices& noticeArray);

    // Pushes the web container; it gets the page only when both texts are
    // there and the address may open (else it opens empty).
    static void openWebPage(PelixBaseViewController& from, const std::optional<std::string>& title,
                            const std::optional<std::string>& url);

    // An HTTPS address on a host of the setting.
    static bool mayOpenPage(const std::string& url);

    // The recharge-discount page with the user's enciphered number and token
    // in its query, when the address is that page; else the address as it is.
    static std::string rechargeDiscountRule(const std::string& url);
};
