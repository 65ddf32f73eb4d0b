/*
 * Counts constructions and onCreate runs of a small Singlton subclass across shared() and
 * destroy().
 */
#include "framework/Singlton.h"

#include <gtest/gtest.h>

namespace {

class Counted : public Singlton<Counted> {
    friend class Singlton<Counted>;

public:
    static inline int constructed = 0;
    int createdCalls = 0;
    bool sawItselfInOnCreate = false;

private:
    Counted() { ++constructed; }
    void onCreate() override {
        ++createdCalls;
        // shared() from inside onCreate must give this very object.
        sawItselfInOnCreate = &Counted::shared() == this;
    }
};

TEST(SingltonTest, CreatesOnceAndRunsOnCreateOnce) {
    // An instance or count left by an earlier run in this process would spoil the numbers below.
    Counted::destroy();
    Counted::constructed = 0;
    EXPECT_FALSE(Counted::isCreated());
    Counted& a = Counted::shared();
    Counted& b = Counted::shared();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(Counted::constructed, 1);
    EXPECT_EQ(a.createdCalls, 1);
    EXPECT_TRUE(a.sawItselfInOnCreate);

    Counted::destroy();
    EXPECT_FALSE(Counted::isCreated());
    // The new object starts its own createdCalls at 0, while the static constructed runs on to 2.
    EXPECT_EQ(Counted::shared().createdCalls, 1);
    EXPECT_EQ(Counted::constructed, 2);
    Counted::destroy();
}

}  // namespace
