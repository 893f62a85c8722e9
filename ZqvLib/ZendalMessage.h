#pragma once
// Handler class of the action table for notices and messages: the notices,
// the messages, the read count and the service query, each sent on the
// session it is given.
#include "ZqvLib/ZendalActionHandler.h"

class ZendalMessage : public ZendalActionHandler {
protected:
    std::any serve(const DavedActionRequest& request) override;
};
