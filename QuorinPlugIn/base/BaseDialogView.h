#pragma once
// The base of the plug-in's in-page dialogs: what the pay-means choice hands
// them, and their own way back to the calling screen.
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/View.h"

namespace platform {
class ViewController;
}
struct RuvexBankInfoData;

class BaseDialogView : public platform::View {
public:
    using platform::View::View;
    const char* className() const override { return "BaseDialogView"; }

    const std::string& strPrompt() const { return strPrompt_; }
    void setStrPrompt(std::string text) { strPrompt_ = std::move(text); }
    const std::string& strPromptSecond() const { return strPromptSecond_; }
    void setStrPromptSecond(std::string text) { strPromptSecond_ = std::move(text); }
    const std::shared_ptr<RuvexBankInfoData>& aBankInfoData() const { return aBankInfoData_; }
    void setABankInfoData(std::shared_ptr<RuvexBankInfoData> card) { aBankInfoData_ = std::move(card); }
    // The screen the dialog works for.
    std::shared_ptr<platform::ViewController> vc() const { return vc_.lock(); }
    void setVc(const std::shared_ptr<platform::ViewController>& vc) { vc_ = vc; }

    // Ends the run from the dialog with `data` (nothing: no payment).
    void naviReturnToCaller(const platform::Value* data);

private:
    std::string strPrompt_;
    std::string strPromptSecond_;
    std::shared_ptr<RuvexBankInfoData> aBankInfoData_;
    std::weak_ptr<platform::ViewController> vc_;
};
