// 1,000 reads of a saved user through the wallet's store (the select, then a
// keychain look-up and unscrambling per password), against raw SQLiteCpp
// running the same select, reading the whole row, followed by the same work
// done bare: each column told a reference by its shape, its kept text found in
// a table read once from the keychain, decoded from hex, unscrambled, checked
// as UTF-8 and freed of its salt.
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <string_view>
#include <unordered_map>

#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include "bench/harness/Harness.h"
#include "ZqvLib/ZendalDao.h"
#include "platform/crypto/Keychain.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"

namespace fs = std::filesystem;

namespace {

struct Home {
    Home() {
        root = fs::temp_directory_path() / ("pelix-bench-wallet-store-" + std::to_string(::getpid()));
        fs::create_directories(root);
        ::setenv("PELIX_HOME", root.c_str(), 1);
        ZendalDao dao;
        dao.open();
        dao.zendal_init();
        dao.saveUserInfoWithGesturePwdWithLoginPwd("13800000000", "0147", "secret99");
        dao.close();
    }
    ~Home() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
};
Home& home() {
    static Home h;
    return h;
}

}  // namespace

static void BM_StoreRead1000(benchmark::State& state) {
    home();
    ZendalDao dao;
    dao.open();
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(dao.getInfoFromUser("13800000000"));
}
BENCHMARK(BM_StoreRead1000)->Unit(benchmark::kMillisecond);

namespace {

// 8-4-4-4-12 hexadecimal digits.
bool looksLikeReference(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

bool validUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > text.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// The store's scrambling: the key's bytes swapped in pairs, XORed over every
// byte but each third.
std::string unscramble(std::string_view hex, const std::string& swappedKey) {
    std::string out(hex.size() / 2, '\0');
    std::size_t at = 0;
    for (std::size_t j = 0; j < out.size(); ++j) {
        const char byte = static_cast<char>(hexDigit(hex[2 * j]) << 4 | hexDigit(hex[2 * j + 1]));
        if (at >= swappedKey.size()) at = 0;
        out[j] = j > 0 && j % 3 == 0 ? byte : static_cast<char>(byte ^ swappedKey[at++]);
    }
    return out;
}

std::string readBack(const std::string& column, const std::unordered_map<std::string, std::string>& kept,
                     const std::string& swappedKey) {
    if (!looksLikeReference(column)) return column;
    auto found = kept.find(column);
    if (found == kept.end()) return "";
    std::string plain = unscramble(found->second, swappedKey);
    if (!validUtf8(plain)) return "";
    for (auto at = plain.find("zendal"); at != std::string::npos; at = plain.find("zendal")) plain.erase(at, 6);
    return plain;
}

}  // namespace

static void BM_RawSelect1000(benchmark::State& state) {
    home();
    SQLite::Database db((platform::Files::documentsDir() / ZendalDao::kFileName).string());
    // Prepared once, as the store keeps its statement.
    SQLite::Statement select(db, "select id,username,lastOprTime,gesturePwd,loginPwd from user_info where username = ?");
    // The kept texts, read from the keychain once.
    std::unordered_map<std::string, std::string> kept;
    auto& keychain = platform::Keychain::standard();
    for (const auto& account : keychain.accounts(ZendalDao::kKeychainService))
        if (auto text = keychain.passwordText(ZendalDao::kKeychainService, account)) kept.emplace(account, *text);
    std::string swappedKey = platform::Settings::shared().string("wallet.store_key");
    for (std::size_t i = 0; i + 1 < swappedKey.size(); i += 2) std::swap(swappedKey[i], swappedKey[i + 1]);
    {
        // The same passwords as the store reads back, or the pair measures something else.
        ZendalDao dao;
        dao.open();
        const auto ours = dao.getInfoFromUser("13800000000");
        select.bind(1, "13800000000");
        const bool same = ours && select.executeStep() && select.getColumn(0).getInt64() == (*ours)["id"] &&
                          select.getColumn(1).getString() == (*ours)["username"] &&
                          select.getColumn(2).getString() == (*ours)["lastOprTime"] &&
                          readBack(select.getColumn(3).getString(), kept, swappedKey) == (*ours)["gesturePwd"] &&
                          readBack(select.getColumn(4).getString(), kept, swappedKey) == (*ours)["loginPwd"];
        if (!same) {
            state.SkipWithError("the bare read-back differs from the store's");
            return;
        }
    }
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i) {
            select.reset();
            select.bind(1, "13800000000");
            while (select.executeStep()) {
                // The whole row, as the store's read returns it: its id, number and time too.
                benchmark::DoNotOptimize(select.getColumn(0).getInt64());
                benchmark::DoNotOptimize(select.getColumn(1).getString());
                benchmark::DoNotOptimize(select.getColumn(2).getString());
                benchmark::DoNotOptimize(readBack(select.getColumn(3).getString(), kept, swappedKey));
                benchmark::DoNotOptimize(readBack(select.getColumn(4).getString(), kept, swappedKey));
            }
        }
}
BENCHMARK(BM_RawSelect1000)->Unit(benchmark::kMillisecond);

PELIX_BENCH_PAIR(BM_StoreRead1000, BM_RawSelect1000, "1,000 reads of a saved user through the wallet store",
                 "raw SQLiteCpp, a table of the kept passwords and bare unscrambling");
PELIX_BENCH_MAIN();
