#pragma once
// Touch: one finger (or the mouse button) from the moment it goes down until
// it is lifted. Locations are in design coordinates, origin bottom left, y up.
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace eng {

class Touch : public Ref {
public:
    Touch(int id, const Vec2& location) : id_(id), location_(location), previous_(location), start_(location) {}
    static IntrusivePtr<Touch> create(int id, const Vec2& location) { return IntrusivePtr<Touch>(new Touch(id, location)); }

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    // Where the touch was at its previous event (its start before the first move).
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    // Movement since the previous event.
    Vec2 getDelta() const { return location_ - previous_; }

    // A new position: the current one becomes the previous one.
    void moveTo(const Vec2& location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

}  // namespace eng
