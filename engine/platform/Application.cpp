/*
 * Keeps a pointer to the application made last and starts the director's animation once launching
 * has succeeded.
 */
#include "engine/platform/Application.h"

#include "engine/base/Director.h"

namespace cocos2d {

namespace {
Application* shared = nullptr;
}

Application::Application() { shared = this; }

Application::~Application() {
    // A later instance may have taken the place, and then it stays registered.
    if (shared == this) shared = nullptr;
}

Application* Application::getInstance() { return shared; }

void Application::setAnimationInterval(float interval) { Director::getInstance()->setAnimationInterval(interval); }

int Application::run() {
    if (!applicationDidFinishLaunching()) return 1;
    Director::getInstance()->startAnimation();
    return 0;
}

}  // namespace cocos2d
