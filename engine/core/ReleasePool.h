#pragma once
#include <cstddef>
#include <vector>

namespace eng {

class Ref;

// Drops the references handed to it by autorelease(); the director drains it after every
// frame. Objects released by a drain may autorelease others; those go in the same drain.
class ReleasePool {
public:
    static ReleasePool& getInstance();
    void add(Ref* object);
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

}  // namespace eng
