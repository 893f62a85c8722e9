#pragma once
// Handler class of the action table for further operations of the wallet,
// named after the transaction each runs; the reply comes back as a
// one-element list (empty when there is none).
#include "ZqvLib/ZendalActionHandler.h"

class Cmore : public ZendalActionHandler {
protected:
    std::any serve(const DavedActionRequest& request) override;
};
