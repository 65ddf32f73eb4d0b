/*
 * Turns script text into commands sorted by frame and plays single commands into a director's
 * event dispatcher. Each line is split into words, matched against a table of command shapes that
 * fixes its number of values, and only then has its values read. Parsing works on a separate
 * script that replaces the current one only after every line has passed.
 */
#include "engine/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/Director.h"

namespace eng {

namespace {

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    // Everything from '#' on is a comment. Without one, find gives npos and substr keeps the whole
    // line.
    std::istringstream in(line.substr(0, line.find('#')));
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

template <class T>
bool parseInteger(const std::string& s, T& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole word must be used up, so "12x" fails. Out-of-range numbers fail too, as does a
    // minus sign for an unsigned target such as the frame number.
    return ec == std::errc() && end == s.data() + s.size();
}

bool parseFloat(const std::string& s, float& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also accepts "inf" and "nan", which would be useless as coordinates, hence the
    // finite check.
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

struct CommandShape {
    const char* name;
    InputCommand::Kind kind;
    size_t arguments;
};

// The number is how many words must follow the command name. readArguments indexes by it without
// checking, so a changed count needs a matching change there.
constexpr CommandShape kShapes[] = {
    {"tap", InputCommand::Kind::Tap, 2},         {"down", InputCommand::Kind::Down, 3},
    {"move", InputCommand::Kind::Move, 3},       {"up", InputCommand::Kind::Up, 3},
    {"cancel", InputCommand::Kind::Cancel, 1},   {"key", InputCommand::Kind::Key, 1},
    {"keydown", InputCommand::Kind::KeyDown, 1}, {"keyup", InputCommand::Kind::KeyUp, 1},
    {"wheel", InputCommand::Kind::Wheel, 4},     {"end", InputCommand::Kind::End, 0},
    {"hover", InputCommand::Kind::Hover, 2},     {"rightclick", InputCommand::Kind::RightClick, 2},
};

// Reads the arguments of one command; the error is left empty on success.
std::string readArguments(const std::vector<std::string>& w, InputCommand& c) {
    using Kind = InputCommand::Kind;
    // Skips "frame", the number and the command name. For a command without values this points
    // just past the last word and must not be read.
    const std::string* a = w.data() + 3;
    auto point = [&](const std::string& x, const std::string& y, Vec2& out) {
        return parseFloat(x, out.x) && parseFloat(y, out.y);
    };
    switch (c.kind) {
        case Kind::Tap:
        case Kind::Hover:
        case Kind::RightClick:
            if (!point(a[0], a[1], c.point)) return "bad point '" + a[0] + " " + a[1] + "'";
            return {};
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
            if (!parseInteger(a[0], c.touchId)) return "bad finger id '" + a[0] + "'";
            if (!point(a[1], a[2], c.point)) return "bad point '" + a[1] + " " + a[2] + "'";
            return {};
        case Kind::Cancel:
            if (!parseInteger(a[0], c.touchId)) return "bad finger id '" + a[0] + "'";
            return {};
        case Kind::Key:
        case Kind::KeyDown:
        case Kind::KeyUp:
            // KeyCode::None doubles as the sign of an unknown name, so a script cannot send it.
            c.key = keyCodeFromName(a[0]);
            if (c.key == KeyCode::None) return "unknown key '" + a[0] + "'";
            return {};
        case Kind::Wheel:
            if (!point(a[0], a[1], c.wheel)) return "bad wheel amount '" + a[0] + " " + a[1] + "'";
            if (!point(a[2], a[3], c.point)) return "bad point '" + a[2] + " " + a[3] + "'";
            return {};
        case Kind::End:
            return {};
    }
    return {};
}

}  // namespace

void InputScript::add(const InputCommand& command) {
    // upper_bound places a command after those already there for the same frame, so they keep the
    // order in which they were added. Adding A at 5, B at 10 and C at 5 gives A, C, B.
    auto at = std::upper_bound(commands_.begin(), commands_.end(), command.frame,
                               [](uint64_t frame, const InputCommand& c) { return frame < c.frame; });
    commands_.insert(at, command);
}

bool InputScript::parse(const std::string& text, std::string& error) {
    // Commands collect here first, so an error on a later line leaves the current script as it
    // was.
    InputScript parsed;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so reported numbers match the text, starting
        // from 1.
        ++number;
        auto w = words(line);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        if (w[0] != "frame") return fail("expected 'frame N command', got '" + w[0] + "'");
        InputCommand c;
        c.line = number;
        if (w.size() < 2 || !parseInteger(w[1], c.frame)) return fail("bad frame number");
        if (w.size() < 3) return fail("missing command after the frame number");
        const CommandShape* shape = nullptr;
        for (const auto& s : kShapes)
            if (w[2] == s.name) shape = &s;
        if (!shape) return fail("unknown command '" + w[2] + "'");
        // The count must be exact: "frame 10 tap 960 540" has five words, 3 plus the 2 that tap
        // takes. This check is what lets readArguments index freely.
        if (w.size() != 3 + shape->arguments)
            return fail("'" + w[2] + "' takes " + std::to_string(shape->arguments) + " values");
        c.kind = shape->kind;
        std::string why = readArguments(w, c);
        if (!why.empty()) return fail(why);
        parsed.add(c);
    }
    // Reached only when every line was good. The old commands are replaced, not added to, and an
    // empty text leaves an empty script.
    commands_ = std::move(parsed.commands_);
    error.clear();
    return true;
}

void InputScript::apply(const InputCommand& c, Director& director) {
    using Kind = InputCommand::Kind;
    EventDispatcher& d = director.getEventDispatcher();
    switch (c.kind) {
        case Kind::Tap:
            // A tap is a whole touch within one call, always with finger id 0. A script that also
            // holds finger 0 down with "down" uses the same id.
            d.dispatchTouchesBegan({{0, c.point}});
            d.dispatchTouchesEnded({{0, c.point}});
            break;
        case Kind::Hover: d.dispatchMouseMove(c.point); break;
        case Kind::RightClick:
            d.dispatchMouseButton(EventMouse::Button::Right, true, c.point);
            d.dispatchMouseButton(EventMouse::Button::Right, false, c.point);
            break;
        case Kind::Down: d.dispatchTouchesBegan({{c.touchId, c.point}}); break;
        case Kind::Move: d.dispatchTouchesMoved({{c.touchId, c.point}}); break;
        case Kind::Up: d.dispatchTouchesEnded({{c.touchId, c.point}}); break;
        case Kind::Cancel:
            // Cancelled where the finger is; an unknown finger is ignored.
            if (Touch* t = d.findTouch(c.touchId)) d.dispatchTouchesCancelled({{c.touchId, t->getLocation()}});
            break;
        case Kind::Key:
            // Press and release go out back to back before the frame runs; holding a key across
            // frames takes keydown and keyup.
            d.dispatchKey(c.key, true);
            d.dispatchKey(c.key, false);
            break;
        case Kind::KeyDown: d.dispatchKey(c.key, true); break;
        case Kind::KeyUp: d.dispatchKey(c.key, false); break;
        case Kind::Wheel: d.dispatchMouseScroll(c.wheel.x, c.wheel.y, c.point); break;
        case Kind::End: director.end(); break;
    }
}

}  // namespace eng
