#pragma once
// Singlton: gives a class one process-wide instance through shared(). The
// instance is created on the first call and its onCreate() runs once, right
// after construction, so it may already use shared() of its own class.
//
//   class LevelParams : public Singlton<LevelParams> {
//       friend class Singlton<LevelParams>;
//       LevelParams() = default;
//       void onCreate() override;  // reads its tables
//   };
//   LevelParams::shared().get(...);

template <class T>
class Singlton {
public:
    static T& shared() {
        if (!instance_) {
            instance_ = new T();
            static_cast<Singlton&>(*instance_).onCreate();
        }
        return *instance_;
    }

    static bool isCreated() { return instance_ != nullptr; }

    // Deletes the instance so that the next shared() builds a fresh one.
    // For tests and tools that need to start again from the files on disk.
    static void destroy() {
        T* old = instance_;
        instance_ = nullptr;
        delete old;
    }

    Singlton(const Singlton&) = delete;
    Singlton& operator=(const Singlton&) = delete;

protected:
    Singlton() = default;
    virtual ~Singlton() = default;
    virtual void onCreate() {}

private:
    inline static T* instance_ = nullptr;
};
