#pragma once
// Lets code outside the wallet screens ask whether the signed-in user's pay
// code is open: `chaxun` asks, the told object hears 1 (open), 0 (closed)
// or -1 (the query failed).
#include <memory>

#include "framework/DavedActionResult.h"

class zqv_delege {
public:
    virtual ~zqv_delege() = default;
    virtual void respond(int state) = 0;
};

class zqv_deleg : public DavedActionResult, public std::enable_shared_from_this<zqv_deleg> {
public:
    std::shared_ptr<zqv_delege> zqv_delegeTold() const { return told_.lock(); }
    void setZqv_delege(const std::shared_ptr<zqv_delege>& told) { told_ = told; }

    void chaxun();
    void refreshUIWithResultWithActionResponseWithErrorAtProgress(const std::string& name, int result,
                                                                  const std::shared_ptr<DavedActionResponse>& response,
                                                                  const std::exception_ptr& error, int progress) override;

private:
    std::weak_ptr<zqv_delege> told_;
};
