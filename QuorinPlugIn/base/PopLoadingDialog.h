#pragma once
// The plug-in's loading window above everything, shown by the request sender
// when it sends and taken down by the reply handlers. One for the process.
class PopLoadingDialog {
public:
    static void show();
    static void dismiss();
    // Whether the window is up now.
    static bool isVisible();
    // Times shown since the process started (tests tell sends apart with it).
    static unsigned long showCount();
};
