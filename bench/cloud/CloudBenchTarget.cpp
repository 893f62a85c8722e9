#include "bench/cloud/CloudBenchTarget.h"

#include "bench/cloud/CloudBenchTargetRegistry.h"

std::shared_ptr<CloudBenchTarget> CloudBenchTarget::target(Handler handler) {
    return std::shared_ptr<CloudBenchTarget>(new CloudBenchTarget(std::move(handler)));
}

CloudBenchTarget::CloudBenchTarget(Handler handler) : handler_(std::move(handler)) {
    expose<&CloudBenchTarget::done>();
    expose<&CloudBenchTarget::transferReport>();
}
