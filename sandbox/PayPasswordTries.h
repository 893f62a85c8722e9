#pragma once
// Wrong pay passwords in a row, per account, as the payment and the wallet
// services count them: the kTries-th wrong one in a row locks the account's
// pay password (that try is answered as locked already), and every later
// try is locked too, the right one as well, until the pay password is reset;
// a right one before that starts the count again. Each stand-in keeps its
// own (the services keep their own accounts) and calls it under its own lock.
#include <map>
#include <string>

namespace sandbox {

class PayPasswordTries {
public:
    static constexpr int kTries = 5;
    static constexpr const char* kLockedCode = "URM20050";
    static constexpr const char* kLockedText = "支付密码错误次数过多，已被锁定，请找回支付密码";

    enum class Verdict { Right, Wrong, Locked };
    // Counts one try of the account's pay password, right or not.
    Verdict count(const std::string& account, bool right);
    bool locked(const std::string& account) const;
    // The pay password was reset: no wrong tries, not locked.
    void reset(const std::string& account) { wrong_.erase(account); }
    void clear() { wrong_.clear(); }

private:
    std::map<std::string, int> wrong_;
};

}  // namespace sandbox
