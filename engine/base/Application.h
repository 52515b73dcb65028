#pragma once

// The program's application object: the platform creates one and calls it
// through the life cycle. The first one made is the instance until it dies.
class Application {
public:
    Application();
    virtual ~Application();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Null until an application exists.
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Seconds between frames on the desktop. Values that are not a positive
    // finite number are logged and ignored.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }

private:
    double animationInterval_ = 1.0 / 60.0;
};
