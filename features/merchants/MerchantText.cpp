#include "features/merchants/MerchantText.h"

#include "platform/foundation/Bundle.h"

namespace merchanttext {


}  // namespace merchanttext
