#pragma once
// The callback target of a cloud benchmark: the operations it starts report
// to one of its members, which hands the report to the benchmark's handler.
#include <functional>
#include <memory>

#include "FXCore/X/Foundation/FXObject.h"

class CloudBenchTarget : public FXObject {
public:
    using Handler = std::function<void(const FXId& report)>;
    static std::shared_ptr<CloudBenchTarget> target(Handler handler);

    // An operation's end (the contacts backup and restore).
    void done(const FXId& report) { handler_(report); }
    // Each report of a transfer, the last one too.
    void transferReport(const FXId& report) { handler_(report); }

private:
    explicit CloudBenchTarget(Handler handler);
    Handler handler_;
};
