#pragma once
// Handler class of the action table for the payment barcode: its state,
// refresh, switch, limit and new codes, the bank card status, and the
// session start by mobile number. Element 0 of every request list is the
// wallet session; the replies go back untouched.
#include <memory>

#include "ZqvLib/ZendalActionHandler.h"

class RuvexSession;

class ZendalBarpay : public ZendalActionHandler {
public:
    // Empties the session's stored login password and hands the session back.
    static std::shared_ptr<RuvexSession> changeSession(const std::shared_ptr<RuvexSession>& session);

protected:
    std::any serve(const DavedActionRequest& request) override;
};
