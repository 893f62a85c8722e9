#pragma once
// The transfer actions, registered with the cloud-disk manager by class name.

namespace ndtransfer {
void registerTransferActionClasses();
}
