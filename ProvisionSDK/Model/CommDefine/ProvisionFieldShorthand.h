#pragma once
// The short names the data definitions' descriptions are written with: p for
// a plain field, s for a secret one.
#include <cstdint>

#include "ProvisionSDK/Model/CommDefine/AuthRequestBase.h"

namespace provision::fields {

inline ProvisionField p(const char* n, const ProvisionText& v) { return ProvisionPlain(n, v); }
inline ProvisionField p(const char* n, std::int64_t v) { return ProvisionPlain(n, v); }
inline ProvisionField s(const char* n, const ProvisionText& v) { return ProvisionSecret(n, v); }

}  // namespace provision::fields
