#include "features/merchants/MerchantText.h"

#include "platform/foundation/Bundle.h"

namespace merchanttext {

std::string localized(const std::string& key) { return platform::Bundle::main()->localizedString(key, "Localizable", " "); }

}  // namespace merchanttext
