#pragma once
// The account login. The core opens it with what it sets below;
// its screen comes from its interface file in QuorinLibBundle.bundle.
#include <memory>
#include <string>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"

class RuvexLoginViewController : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "RuvexLoginViewController";
    RuvexLoginViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    bool bIsFirstPage() const { return bIsFirstPage_; }
    void setBIsFirstPage(bool value) { bIsFirstPage_ = value; }

private:
    bool bIsFirstPage_ = false;
};
