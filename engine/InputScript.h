#pragma once
// InputScript: touches, keys and wheel turns to feed at given frames, for
// headless runs and tests. One command per line; "#" starts a comment and
// blank lines are ignored. Frames count from 0; coordinates are design
// points with the origin at the bottom left and y up.
//
//   frame N tap X Y              finger 0 goes down and up at (X, Y)
//   frame N down ID X Y          finger ID goes down at (X, Y)
//   frame N move ID X Y          finger ID moves to (X, Y)
//   frame N up ID X Y            finger ID is lifted at (X, Y)
//   frame N cancel ID            finger ID is cancelled where it is
//   frame N key NAME             the key is pressed and released
//   frame N keydown NAME         ... only pressed
//   frame N keyup NAME           ... only released
//   frame N wheel DX DY X Y      the mouse wheel turns by (DX, DY) at (X, Y)
//   frame N hover X Y            the mouse pointer moves to (X, Y)
//   frame N rightclick X Y       the right mouse button is pressed and released
//                                at (X, Y) (the button alone, no finger)
//   frame N end                  the director ends
//
// Key names are those of KeyCode ("escape", "space", "enter", "f11",
// "left", "a", "7"); a modifier is its own key ("keydown alt", "key enter",
// "keyup alt" is Alt+Enter). Example, pressing a button in the middle of a
// 1920 x 1080 screen, dragging a finger and leaving with the back key:
//
//   frame 10 tap 960 540
//   frame 20 down 1 100 100
//   frame 21 move 1 300 100
//   frame 22 up 1 300 100
//   frame 30 key escape
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/KeyCode.h"

namespace eng {

class EventDispatcher;
class Director;

struct InputCommand {
    enum class Kind { Tap, Down, Move, Up, Cancel, Key, KeyDown, KeyUp, Wheel, End, Hover, RightClick };
    uint64_t frame = 0;
    Kind kind = Kind::Tap;
    int touchId = 0;
    Vec2 point;
    Vec2 wheel;
    KeyCode key = KeyCode::None;
    int line = 0;  // where it stood in the script
};

class InputScript {
public:
    // Parses a whole script. On a malformed line nothing is kept, and error
    // says which line and why ("line 3: unknown key 'fn'").
    bool parse(const std::string& text, std::string& error);
    bool empty() const { return commands_.empty(); }
    // In frame order; commands of one frame keep their order in the file.
    const std::vector<InputCommand>& commands() const { return commands_; }
    void add(const InputCommand& command);

    // Feeds one command to the director's event dispatcher (or ends it).
    static void apply(const InputCommand& command, Director& director);

private:
    std::vector<InputCommand> commands_;
};

}  // namespace eng
