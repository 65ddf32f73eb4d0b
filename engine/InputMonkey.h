#pragma once
// InputMonkey: random input for robustness runs. Called once a frame, it
// may start a gesture: a tap, a drag of a few frames, a wheel turn, a pinch
// of two fingers, a pointer move, a right click, a key from the list it was
// given (with its modifiers held around it) or the back key. Half of its
// taps go to the centre of a visible, enabled menu item of the running
// scene, so real buttons are pressed often; the rest land anywhere on the
// design area. Its draws come from a generator of its own, never from the
// C generator the battles use, so one seed on one build gives the same
// input on the same scenes.
//
//   eng::InputMonkey monkey(7);
//   monkey.setKeys({{eng::KeyCode::Space}, {eng::KeyCode::Enter, eng::kModAlt}});
//   every frame:  monkey.step(director);
//   at the end:   monkey.release(director);   // fingers still down are lifted
#include <cstdint>
#include <random>
#include <vector>

#include "engine/Geometry.h"
#include "engine/KeyCode.h"

namespace eng {

class Director;
class Node;

class InputMonkey {
public:
    struct KeyStroke {
        KeyCode key = KeyCode::None;
        unsigned modifiers = kModNone;
        bool operator==(const KeyStroke&) const = default;
    };
    // What the monkey has done so far.
    struct Counts {
        uint64_t frames = 0;
        uint64_t taps = 0;       // all taps, those on menu items among them
        uint64_t itemTaps = 0;   // taps aimed at a menu item
        uint64_t drags = 0;
        uint64_t pinches = 0;
        uint64_t wheels = 0;
        uint64_t hovers = 0;
        uint64_t rightClicks = 0;
        uint64_t keys = 0;
        uint64_t backs = 0;
    };

    // Chance per frame that a new gesture starts while none is going on.
    static constexpr double kActChance = 0.2;

    explicit InputMonkey(uint32_t seed);

    void setKeys(std::vector<KeyStroke> keys) { keys_ = std::move(keys); }
    const std::vector<KeyStroke>& keys() const { return keys_; }

    // One frame's input into the director's event dispatcher.
    void step(Director& director);
    // Lifts the fingers of a gesture that is still going on.
    void release(Director& director);

    const Counts& counts() const { return counts_; }

    // The centres, in design points, of the menu items under root that a
    // finger could press now: every node on the way visible, the item and
    // its menu enabled.
    static std::vector<Vec2> pressablePoints(const Node& root);

private:
    // A gesture of several frames: fingers down, moves, fingers up.
    struct Gesture {
        int frames = 0;  // frames still to go; 0: none is going on
        int fingers = 0;
        Vec2 from[2], to[2];
        int length = 0;
    };

    void startGesture(Director& director);
    void continueGesture(Director& director);
    void tap(Director& director, Vec2 point);
    void pressKey(Director& director, const KeyStroke& stroke);
    Vec2 anywhere(const Director& director);
    Vec2 near(const Director& director, Vec2 point, float radius);
    int between(int low, int high);
    bool chance(double p);

    std::mt19937 random_;
    std::vector<KeyStroke> keys_;
    Gesture gesture_;
    Counts counts_;
};

}  // namespace eng
