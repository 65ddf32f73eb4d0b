#pragma once
// Ref: the base of every reference-counted engine object. Each object gets a
// unique id at construction; IntrusivePtr keeps it alive.
#include <atomic>
#include <cstdint>
#include <utility>

namespace eng {

class Ref {
public:
    Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refs_; }
    void release() {
        if (--refs_ == 0) delete this;
    }
    int referenceCount() const { return refs_; }
    // Process-wide unique, never reused; used as observer and listener ids.
    uint64_t objectId() const { return id_; }

private:
    int refs_ = 0;
    uint64_t id_;
};

// Shared reference to a Ref: copy retains, destruction releases.
template <class T>
class IntrusivePtr {
public:
    IntrusivePtr() = default;
    IntrusivePtr(std::nullptr_t) {}
    IntrusivePtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    IntrusivePtr(const IntrusivePtr& o) : IntrusivePtr(o.p_) {}
    IntrusivePtr(IntrusivePtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    IntrusivePtr(const IntrusivePtr<U>& o) : IntrusivePtr(o.get()) {}
    ~IntrusivePtr() {
        if (p_) p_->release();
    }
    IntrusivePtr& operator=(IntrusivePtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { *this = IntrusivePtr(); }
    friend bool operator==(const IntrusivePtr& a, const IntrusivePtr& b) { return a.p_ == b.p_; }
    friend bool operator==(const IntrusivePtr& a, const T* b) { return a.p_ == b; }
    friend bool operator<(const IntrusivePtr& a, const IntrusivePtr& b) { return a.p_ < b.p_; }

private:
    T* p_ = nullptr;
};

// Two-phase construction: build, init(args...), empty reference on failure.
template <class T, class... Args>
IntrusivePtr<T> make(Args&&... args) {
    IntrusivePtr<T> p(new T());
    if (!p->init(std::forward<Args>(args)...)) return nullptr;
    return p;
}

template <class T, class U>
IntrusivePtr<T> dynamicPointerCast(const IntrusivePtr<U>& p) {
    return IntrusivePtr<T>(dynamic_cast<T*>(p.get()));
}

}  // namespace eng
