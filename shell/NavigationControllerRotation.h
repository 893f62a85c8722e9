#pragma once
// The rotation answers of every navigation controller that gives none of its
// own: no turning by itself, and the orientations of the last screen of its
// stack.

class NavigationControllerRotation {
public:
    static void install();
};
