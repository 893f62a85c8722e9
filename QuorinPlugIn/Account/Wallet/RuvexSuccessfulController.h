#pragma once
// The end screen of an account opening: its only way out is the confirm
// button, which leaves the wallet mode.
#include "QuorinPlugIn/Account/Wallet/RuvexVesquinViewController.h"

class RuvexSuccessfulController : public RuvexVesquinViewController {
public:
    static constexpr const char* kClassName = "RuvexSuccessfulController";
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    void button(platform::Control&) { backToVesquinNoAlert(); }
};
