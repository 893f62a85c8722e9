#pragma once
// The identity-card photo upload, opened by the base screen; made with plain
// construction (no interface file). Its own issue fills it.
#include "QuorinPlugIn/base/RuvexBaseViewController.h"

class RuvexIdcardController : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "RuvexIdcardController";
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
};
