#pragma once
// Hears the bank chosen in the gateway bank list.
#include <memory>

struct QuorinBankInfoData;

class BankListViewControllerDelegate {
public:
    virtual ~BankListViewControllerDelegate() = default;
    virtual void bankListViewControllerDidTap(const std::shared_ptr<QuorinBankInfoData>& bank) = 0;
};
