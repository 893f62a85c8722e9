#pragma once

namespace sandbox::cert {

// PEM of the certificate server's fixed test authority (valid 2020 to 2049).
extern const char* const kAuthorityCertificatePem;
extern const char* const kAuthorityKeyPem;
// Base64 of the PKCS#1 DER of the server's 1024-bit RSA key.
extern const char* const kServerKeyPkcs1Base64;

}  // namespace sandbox::cert
