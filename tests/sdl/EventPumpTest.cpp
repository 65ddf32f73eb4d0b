// The SDL event pump: the left button is touch 0, ctrl+left adds a mirrored
// touch 1 for pinching, the right button is touch 1 alone, the wheel and keys
// reach their listeners.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerMouse.h"
#include "engine/EventListenerTouchAllAtOnce.h"
#include "engine/sdl/SdlEventPump.h"
#include "engine/sdl/SdlWindow.h"

using namespace eng;

namespace {

// The event starts zeroed, so fields not set here are 0. The position is in window pixels with y
// counted down from the top.
SDL_Event button(Uint32 type, Uint8 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

struct EventPumpTest : ::testing::Test {
    void SetUp() override {
        Director::getInstance().reset();
        SdlWindowOptions o;
        o.width = 640;
        o.height = 360;
        window = SdlWindow::create(o);
        ASSERT_TRUE(window);
        // Design 1920 x 1080: 3 units per pixel.
        Director::getInstance().setDesignResolutionSize(1920, 1080, ResolutionPolicy::ShowAll);
        auto l = EventListenerTouchAllAtOnce::create();
        // The callbacks capture the fixture, so TearDown removes the listeners from the shared
        // dispatcher before the fixture goes away.
        l->onTouchesBegan = [this](const std::vector<Touch*>& t, Event*) { record("began", t); };
        l->onTouchesMoved = [this](const std::vector<Touch*>& t, Event*) { record("moved", t); };
        l->onTouchesEnded = [this](const std::vector<Touch*>& t, Event*) { record("ended", t); };
        Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(l, 1);
    }
    void TearDown() override {
        // SDL keeps the modifier state globally, so a ctrl left on by one test would turn the next
        // test's left click into a pinch.
        SDL_SetModState(KMOD_NONE);
        Director::getInstance().getEventDispatcher().removeAllEventListeners();
        Director::getInstance().reset();
        window.reset();
    }
    // One callback gives one line however many touches it carries, so the tests can tell two
    // touches in one event from two separate events. Coordinates are cut to whole numbers.
    void record(const char* what, const std::vector<Touch*>& touches) {
        std::string line = what;
        for (auto* t : touches)
            line += " " + std::to_string(t->getId()) + "@" + std::to_string(int(t->getLocation().x)) + "," +
                    std::to_string(int(t->getLocation().y));
        events.push_back(line);
    }
    std::unique_ptr<SdlWindow> window;
    std::vector<std::string> events;
};

TEST_F(EventPumpTest, LeftButtonIsOneTouchInDesignCoordinates) {
    SdlEventPump pump(window.get());
    // The pixel (100, 60) becomes x 100 * 3 = 300 and y (360 - 60) * 3 = 900, since design y runs
    // upwards.
    pump.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 60));
    pump.handle(motion(110, 60));
    pump.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 60));
    pump.handle(motion(130, 60));  // no button: no touch
    EXPECT_EQ(events, (std::vector<std::string>{"began 0@300,900", "moved 0@330,900", "ended 0@360,900"}));
}

TEST_F(EventPumpTest, CtrlDragMirrorsASecondTouchForPinching) {
    SdlEventPump pump(window.get());
    SDL_SetModState(KMOD_LCTRL);
    // The mirrored x is 2 * 320 - 220 = 420 pixels, or 1260 units. After the move to 200 it is 440
    // pixels, or 1320 units, so the gap grows from 600 to 720.
    pump.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 220, 180));
    pump.handle(motion(200, 180));
    pump.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 200, 180));
    // Mirrored around the centre (320, 180): pulling apart widens the gap.
    EXPECT_EQ(events, (std::vector<std::string>{"began 0@660,540 1@1260,540", "moved 0@600,540 1@1320,540",
                                                "ended 0@600,540 1@1320,540"}));
    // The right button adds touch 1 on its own.
    SDL_SetModState(KMOD_NONE);
    events.clear();
    pump.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
    // The left button is still down, yet the expected event lists touch 1 alone: each button
    // begins and ends only its own touch.
    pump.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 20, 10));
    pump.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 20, 10));
    pump.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10));
    EXPECT_EQ(events, (std::vector<std::string>{"began 0@30,1050", "began 1@60,1050", "ended 1@60,1050",
                                                "ended 0@30,1050"}));
}

TEST_F(EventPumpTest, WheelKeysAndQuit) {
    SdlEventPump pump(window.get());
    float scrollY = 0;
    auto mouse = EventListenerMouse::create();
    // This callback and the keyboard one refer to locals of the test body, while the dispatcher
    // keeps the listeners until TearDown. Nothing may be dispatched between the end of the body
    // and that removal.
    mouse->onMouseScroll = [&](EventMouse* e) { scrollY = e->getScrollY(); };
    std::vector<KeyCode> keys;
    auto keyboard = EventListenerKeyboard::create();
    keyboard->onKeyPressed = [&](KeyCode k, Event*) { keys.push_back(k); };
    auto& d = Director::getInstance().getEventDispatcher();
    d.addEventListenerWithFixedPriority(mouse, 1);
    d.addEventListenerWithFixedPriority(keyboard, 1);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;  // away from the player
    pump.handle(wheel);
    // The sign is turned round on the way: SDL's 2 arrives at the listener as -2.
    EXPECT_EQ(scrollY, -2);
    // Four keys go in and three are expected out, in the same order: Caps Lock must not reach the
    // listener.
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_a, SDLK_F5, SDLK_CAPSLOCK}) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = k;
        pump.handle(key);
    }
    EXPECT_EQ(keys, (std::vector<KeyCode>{KeyCode::Escape, KeyCode::A, KeyCode::F5}));
    // None of the keys, Escape included, may ask to quit; only the SDL_QUIT event below does.
    EXPECT_FALSE(pump.quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    pump.handle(quit);
    EXPECT_TRUE(pump.quitRequested());
}

}  // namespace
