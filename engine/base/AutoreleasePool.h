#pragma once
// Objects whose creating reference is released at the end of the frame.
#include <vector>

namespace cocos2d {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& current();
    void addObject(Ref* object);
    // Releases every object handed over so far (objects released here may
    // autorelease others: those go too).
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace cocos2d
