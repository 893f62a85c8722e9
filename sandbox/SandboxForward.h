#pragma once
// The classes of the sandbox kit's public headers, declared once for the
// headers that only name them.

namespace sandbox {
class AccountBalances;
struct ByteRange;
class Certificate;
class CertificateAuthority;
class CollectorStandIn;
class GenericHttpStandIn;
class HeldReply;
class KeptFile;
struct MadeOrder;
class OrderBook;
class PayPasswordTries;
class PortalStandIn;
class RequestFields;
struct RecordedRequest;
struct Reply;
struct SampleSubscriber;
class SampleSubscribers;
class SandboxCertificates;
class StandInRegistry;
class StandInServer;
class TraceLogStandIn;
}  // namespace sandbox

namespace sandbox::cert {
class CertServerStandIn;
}  // namespace sandbox::cert
