#pragma once
// One AES cipher context (keys of 16, 24 or 32 bytes) with five block modes:
// 0 ECB, 1 CBC, 2 CFB (128-bit feedback), 3 OFB, 4 CTR. The block transform
// is OpenSSL's; the modes and the counter arithmetic are this class's own.
#include <cstdint>
#include <memory>
#include <string>

class AesCipher {
public:
    static constexpr int BLOCK_SIZE = 16;
    enum Mode { ECB = 0, CBC = 1, CFB = 2, OFB = 3, CTR = 4 };

    AesCipher();
    ~AesCipher();
    AesCipher(const AesCipher&) = delete;
    AesCipher& operator=(const AesCipher&) = delete;

    void makeRoundKey(const unsigned char* key, int keyLength);
    void setIv(const unsigned char iv[16]);
    void setCounter(const unsigned char counter[16]);

    // `num` bytes, a positive multiple of 16; `in` and `result` may be the same.
    void encrypt(const unsigned char* in, unsigned char* result, std::size_t num, int mode);
    void decrypt(const unsigned char* in, unsigned char* result, std::size_t num, int mode);

    static void bytesToHex(const unsigned char* bytes, std::size_t count, std::string& into);
    // Needs a positive, even count of hexadecimal digits; otherwise writes nothing.
    static bool hexToBytes(const char* text, std::size_t count, unsigned char* into);

    // The precondition that the last call failed on, or empty.
    const std::string& lastFailure() const { return lastFailure_; }
    int rounds() const { return rounds_; }

    // Adds one to a counter block whose first byte is least significant.
    static void incrementCounter(unsigned char counter[16]);

private:
    bool check(bool condition, const char* text);
    void run(const unsigned char* in, unsigned char* result, std::size_t num, int mode, bool encrypting);
    void encryptBlock(const unsigned char in[16], unsigned char out[16]);
    void decryptBlock(const unsigned char in[16], unsigned char out[16]);

    bool m_bKey = false;
    int keyLength_ = 0;
    int rounds_ = 0;
    bool m_bIv = false;
    unsigned char iv_[16] = {};
    bool m_bCounter = false;
    unsigned char counter_[16] = {};
    struct Contexts;
    std::unique_ptr<Contexts> contexts_;
    std::string lastFailure_;
};
