#pragma once
// Factory: builds every object that a data file names by type ("sprite",
// "layerext", "runaction", quest tasks...). One registry of type names;
// adding a kind of object to the data language is booking one more name.
//
//   Factory::shared().book<MyLayer>("mylayer");
//   auto node = eng::dynamicPointerCast<eng::Node>(Factory::shared().build("mylayer"));
//
// Booked classes are made with their static create(), which returns an empty
// reference when init() fails; book_pointer is for classes whose create
// takes one pointer (it is given null).
#include <map>
#include <string>

#include "engine/Ref.h"
#include "framework/Singlton.h"

class Factory : public Singlton<Factory> {
    friend class Singlton<Factory>;

public:
    class IObject : public eng::Ref {
    public:
        virtual eng::IntrusivePtr<eng::Ref> build() = 0;
    };

    template <class T>
    class Object : public IObject {
    public:
        eng::IntrusivePtr<eng::Ref> build() override { return T::create(); }
    };

    template <class T>
    class ObjectPointer : public IObject {
    public:
        eng::IntrusivePtr<eng::Ref> build() override { return T::create(nullptr); }
    };

    // Booking a name again replaces the earlier builder.
    template <class T>
    void book(const std::string& name) {
        objects_[name] = eng::IntrusivePtr<IObject>(new Object<T>());
    }
    template <class T>
    void book_pointer(const std::string& name) {
        objects_[name] = eng::IntrusivePtr<IObject>(new ObjectPointer<T>());
    }

    // A new object of the class booked under `name` (exact, case-sensitive);
    // empty, with "Factory say: type [name] not registred" logged, for
    // unknown names, and empty without a message when init() failed.
    eng::IntrusivePtr<eng::Ref> build(const std::string& name);

    // build() cast to T; empty when the object is not a T.
    template <class T>
    eng::IntrusivePtr<T> build(const std::string& name) {
        return eng::dynamicPointerCast<T>(build(name));
    }

    bool isBooked(const std::string& name) const { return objects_.count(name) != 0; }

    ~Factory() override = default;

private:
    Factory();

    std::map<std::string, eng::IntrusivePtr<IObject>> objects_;
};
