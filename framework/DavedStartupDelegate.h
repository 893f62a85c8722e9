#pragma once
// The initialisation step of a start-up page and what follows it.
#include <string>

class DavedStartupDelegate {
public:
    virtual ~DavedStartupDelegate() = default;
    // Runs on a worker thread; `message` starts as "！" and may be replaced
    // with the text an alert shows.
    virtual long long initApp(std::string& message) = 0;
    virtual void onInitComplete() = 0;
    virtual void updateApp() = 0;
    // Judges a result code outside the known ones; false ends the process.
    virtual bool processInitResult(long long /*code*/) { return true; }
};
