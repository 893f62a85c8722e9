#pragma once
// What the start page tells the application when it is done: exactly one of
// the three per launch.
class welcomeDelegate {
public:
    virtual ~welcomeDelegate() = default;
    virtual void actionForUserNotLoinYet() = 0;
    virtual void actionForUserAlreadyLogin() = 0;
    virtual void gotoWebOrController() = 0;
};
