// The transform's local position, rotation (as Euler degrees) and scale, for clips to drive.
#include "engine/anim/PropertyAccessors.h"

namespace furrow {

namespace {

// Builds a three-float accessor from a getter and a setter on Transform. Both are copied into the
// bind function and again into each bound property, so nothing refers back to the registrar's
// arguments.
template <class Get, class Set>
PropertyAccessor transformProperty(Get get, Set set) {
    class Bound final : public BoundProperty {
      public:
        Bound(Object& o, Get get, Set set) : target_(o), get_(get), set_(set) {}
        int width() const override { return 3; }
        bool read(float* out) const override {
            // The Ref is looked up on every access, so a property that outlives its object reports
            // false instead of touching it.
            Object* o = target_.get();
            if (!o) {
                return false;
            }
            Vec3 v = get_(o->transform());
            out[0] = v.x;
            out[1] = v.y;
            out[2] = v.z;
            return true;
        }
        bool write(const float* in) override {
            Object* o = target_.get();
            if (!o) {
                return false;
            }
            set_(o->transform(), Vec3{in[0], in[1], in[2]});
            return true;
        }

      private:
        Ref<Object> target_;
        Get get_;
        Set set_;
    };
    PropertyAccessor accessor;
    accessor.width = 3;
    // Needs no component lookup, unlike componentProperty, so it does not fail and leaves the
    // error text unused.
    accessor.bind = [get, set](Object& o, std::string&) -> std::unique_ptr<BoundProperty> {
        return std::make_unique<Bound>(o, get, set);
    };
    return accessor;
}

// Constructing the registrar adds the entry during static initialisation. Channel paths such as
// "Transform.localPosition.y" need no entries of their own.
const PropertyAccessorRegistrar localPosition{
    "Transform.localPosition", transformProperty([](const Transform& t) { return t.localPosition(); },
                                                 [](Transform& t, Vec3 v) { t.setLocalPosition(v); })};
// Goes through Euler angles because a quaternion would not fit the three floats. Driving one
// channel reads all three angles back and sets them together.
const PropertyAccessorRegistrar localRotation{
    "Transform.localRotation", transformProperty([](const Transform& t) { return t.localEulerAngles(); },
                                                 [](Transform& t, Vec3 v) { t.setLocalEulerAngles(v); })};
const PropertyAccessorRegistrar localScale{
    "Transform.localScale", transformProperty([](const Transform& t) { return t.localScale(); },
                                              [](Transform& t, Vec3 v) { t.setLocalScale(v); })};

} // namespace

} // namespace furrow
