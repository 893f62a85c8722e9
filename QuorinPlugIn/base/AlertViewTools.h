#pragma once
// The screens' help texts in the plug-in's dynamic dialog.
#include <string>

class AlertViewTools {
public:
    static void showSystemAlertView(const std::string& title, const std::string& text);
};
