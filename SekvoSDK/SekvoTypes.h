#pragma once
// Result codes, blocks and fixed names shared by the security component.
#include <cstdint>
#include <functional>

namespace sekvo {

// Every outcome reaches the caller as one unsigned 16-bit code; 0 is success.
using ResultCode = std::uint16_t;
using SekvoResultBlock = std::function<void(ResultCode)>;

namespace code {
constexpr ResultCode Success = 0x0000;
constexpr ResultCode NoReply = 0x0001;          // certificate request failed in transport
constexpr ResultCode NoCertificate = 0x0005;    // enrolment answered without a usable certificate
constexpr ResultCode NotInitialised = 0x0006;   // initSDK was never called
constexpr ResultCode InputTooLong = 0x0009;     // sign-and-encrypt input above 10 MiB
constexpr ResultCode EncryptFailed = 0x000B;
constexpr ResultCode DecryptFailed = 0x000C;
constexpr ResultCode WriteFailed = 0x0FFF;      // a write to the output stream failed
constexpr ResultCode NotReady = 0xFFFF;         // no initialisation has succeeded
}  // namespace code

// Internal certificate states of the initialisation check.
namespace certstatus {
constexpr ResultCode Current = 0;
constexpr ResultCode Expired = 1;
constexpr ResultCode Missing = 5;
}  // namespace certstatus

constexpr std::size_t kMaxSignInput = 10485760;  // 0xA00000
constexpr std::size_t kChunk = 1024;

}  // namespace sekvo
