#include "QuorinPlugIn/base/AlertViewTools.h"

#include "QuorinPlugIn/base/LRDynamicDialog.h"

void AlertViewTools::showSystemAlertView(const std::string& title, const std::string& text) {
    LRDynamicDialog::Instance()->showText(title, text);
}
