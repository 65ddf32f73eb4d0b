// The yes/no question window on the shipped layout: answers, listeners
// that keep it open, the remembered "don't ask again", the back key.
#include "ScreenTestSupport.h"

namespace {

// Pushes a question window onto the base scene, answers it through its callbacks or the back key,
// and checks what the listeners heard and whether the window left its parent. The pointer each
// test holds keeps the window alive after it closes, so getParent() can still be read. Frames run
// between an answer and the check on the parent, giving the close time to happen.
class Confirm : public ScreenWorld {
protected:
    eng::IntrusivePtr<DialogConfirm> push(const std::string& name) {
        auto d = DialogConfirm::create("ini/inventory/dialog_sellgear.xml", name, true);
        // A failed create gives null, which is handed back unpushed for the test to assert on.
        if (d) base->pushLayer(d, true);
        frames(1);
        return d;
    }
};

TEST_F(Confirm, WithoutListenersEitherButtonCloses) {
    for (bool yes : {true, false}) {
        auto d = push("q");
        ASSERT_TRUE(d);
        d->cb_select(nullptr, yes);
        frames(2);
        EXPECT_FALSE(d->getParent());
    }
    EXPECT_EQ(base->getGroupCount(), 1u);
}

TEST_F(Confirm, AListenerRefusingTheAnswerKeepsTheWindowOpen) {
    auto d = push("q");
    std::vector<int> heard;
    bool accept = false;
    // Captures accept by reference, so this one listener refuses the first tap and takes the
    // second.
    d->listeners.add(5, [&](int answer) {
        heard.push_back(answer);
        return accept;
    });
    d->cb_select(nullptr, true);
    frames(2);
    EXPECT_TRUE(d->getParent());
    accept = true;
    d->cb_select(nullptr, true);
    d->cb_select(nullptr, true);  // a second tap while it closes is no answer
    frames(2);
    EXPECT_FALSE(d->getParent());
    // Three taps, two entries: the refused answer and the accepted one.
    EXPECT_EQ(heard, (std::vector<int>{DialogConfirm::Yes, DialogConfirm::Yes}));
}

TEST_F(Confirm, TheTickIsRememberedForCancelToo) {
    EXPECT_FALSE(DialogConfirm::isDontAsk("q"));
    auto d = push("q");
    int heard = 0;
    d->listeners.add(1, [&](int answer) {
        heard = answer;
        return true;
    });
    // The tick has to come before the answer, which carries it to the listener combined with No.
    d->cb_dontask(nullptr);
    d->cb_select(nullptr, false);
    EXPECT_EQ(heard, DialogConfirm::No | DialogConfirm::DontAsk);
    EXPECT_TRUE(DialogConfirm::isDontAsk("q"));
    // Drops the user data held in memory, so the next check passes only if the tick reached the
    // save.
    restart();
    EXPECT_TRUE(DialogConfirm::isDontAsk("q"));
}

TEST_F(Confirm, TheBackKeyAnswersNo) {
    auto d = push("q");
    int heard = 0;
    d->listeners.add(1, [&](int answer) {
        heard = answer;
        // Refusing does not hold the window open here, unlike a refused tap on a button: the back
        // key still closes it.
        return false;
    });
    auto& keys = eng::Director::getInstance().getEventDispatcher();
    keys.dispatchKey(eng::KeyCode::Back, true);
    keys.dispatchKey(eng::KeyCode::Back, false);
    frames(2);
    EXPECT_EQ(heard, DialogConfirm::No);
    EXPECT_FALSE(d->getParent());
}

TEST_F(Confirm, AWindowThatCannotBeReadIsNoQuestion) {
    EXPECT_FALSE(DialogConfirm::create("ini/inventory/no-such-dialog.xml", "q", true));
}

}  // namespace
