#pragma once
#include "engine/core/Geometry.h"

namespace eng {

// One finger, in design points (y up). The mouse is finger 0.
class Touch {
public:
    Touch() = default;
    Touch(int id, Vec2 start) : id_(id), start_(start), previous_(start), location_(start) {}
    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    void moveTo(Vec2 p) {
        previous_ = location_;
        location_ = p;
    }

private:
    int id_ = 0;
    Vec2 start_, previous_, location_;
};

}  // namespace eng
