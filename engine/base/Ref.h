#pragma once
// The engine's counted object. A new object holds one reference; `autorelease`
// hands that reference to the pool, which the director drains after every
// frame, so scene code keeps plain pointers to what a parent retains.
namespace cocos2d {

class Ref {
public:
    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount_; }
    virtual ~Ref();

protected:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

private:
    unsigned int referenceCount_ = 1;
};

}  // namespace cocos2d
