#include "sandbox/PayPasswordTries.h"

namespace sandbox {

PayPasswordTries::Verdict PayPasswordTries::count(const std::string& account, bool right) {
    if (locked(account)) return Verdict::Locked;
    if (right) {
        wrong_.erase(account);
        return Verdict::Right;
    }
    return ++wrong_[account] >= kTries ? Verdict::Locked : Verdict::Wrong;
}

bool PayPasswordTries::locked(const std::string& account) const {
    auto found = wrong_.find(account);
    return found != wrong_.end() && found->second >= kTries;
}

}  // namespace sandbox
