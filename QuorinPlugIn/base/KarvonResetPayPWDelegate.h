#pragma once
// The listener a reset screen may be given by the screen that opened it.
class KarvonResetPayPWDelegate {
public:
    virtual ~KarvonResetPayPWDelegate() = default;
};
