#pragma once
// The common shape of the wallet's handler classes: every request gets a
// response carrying its action name, whose data is what the class's own
// exchange for that name gives (nothing for a name it does not serve). So
// the result code the screens see is always 0; the outcome lies in the data.
#include <any>
#include <memory>
#include <string>

#include "framework/DavedActionHandler.h"
#include "framework/DavedObject.h"

class ZendalActionHandler : public DavedObject, public DavedActionHandler {
public:
    std::shared_ptr<DavedActionResponse> handleDavedActionWithNotifyProgress(
        const std::shared_ptr<DavedActionRequest>& request, DavedNotifyUIProgress& progress) override;

protected:
    // The wallet's blocking exchange for one action, on a worker. The
    // exchanges come with the wallet's request session; until a class
    // serves a name its responses carry no data.
    virtual std::any serve(const DavedActionRequest&) { return {}; }
};
