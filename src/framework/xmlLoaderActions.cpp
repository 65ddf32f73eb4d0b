// The one-line action language of layouts (xmlLoader::load_action).
//
// A description is Name[arg,arg,...]; whitespace is dropped and macros are
// expanded first. Arguments may be descriptions themselves; numbers may be
// random ranges "a..b" (floats: between the two values; integers: from a
// toward b, both ends included).
//   Sequence[MoveBy[1,10,0],DelayTime[0.5..1],RemoveSelf[]]
//   RepeatForever[Sequence[ScaleTo[0.3,1.1,1.1],ScaleTo[0.3,1,1]]]
//   EaseOut[MoveTo[0.4,0,-20],2]
//   Animate[0.8,folder:units/wolf/,indexes:[run_.png,1:8]]
// Frame lists of Animate: "frames:[a.png,b.png]" names every frame;
// "indexes:[run_.png,1:3,10]" builds run_01.png, run_02.png, run_03.png,
// run_10.png (the index padded to the widest index written). A leading
// "folder:PREFIX," is put before every frame name.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string_view>
#include <vector>

#include "engine/Animation.h"
#include "engine/CompositeActions.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "framework/ActionEnable.h"
#include "framework/LoaderServices.h"
#include "framework/NestingLimit.h"
#include "framework/ValueRandom.h"
#include "framework/xmlLoader.h"
#include "framework/xmlLoaderDetail.h"

namespace xmlLoader {

namespace {

using eng::IntrusivePtr;

// Arguments are views into the description: nesting many levels deep must
// not copy the rest of the text at every level.
using Args = std::vector<std::string_view>;

double unitRandom() { return valueRandom::unit(); }

// A number of a description; one that is not finite reads as 0, and sizes
// are kept within a billion so that sums and products of durations stay
// finite (an endless duration turns progress into NaN).
double number(std::string_view text) {
    const double value = std::atof(std::string(text).c_str());
    return std::isfinite(value) ? std::clamp(value, -1e9, 1e9) : 0;
}

float floatArg(const Args& args, size_t i) {
    if (i >= args.size()) return 0;
    const std::string_view text = args[i];
    size_t range = text.find("..");
    if (range == std::string_view::npos) return float(number(text));
    double a = number(text.substr(0, range));
    double b = number(text.substr(range + 2));
    double lo = std::min(a, b), hi = std::max(a, b);
    return float(lo + (hi - lo) * unitRandom());
}

int intArg(const Args& args, size_t i) {
    if (i >= args.size()) return 0;
    const std::string_view text = args[i];
    size_t range = text.find("..");
    if (range == std::string_view::npos) return std::atoi(std::string(text).c_str());
    long long a = std::atoi(std::string(text.substr(0, range)).c_str());
    long long b = std::atoi(std::string(text.substr(range + 2)).c_str());
    if (a == b) return int(a);
    long long span = b - a + (b > a ? 1 : -1);
    return int(a + (long long)(double(span) * unitRandom()));
}

eng::Vec2 pointArg(const Args& args, size_t i) { return {floatArg(args, i), floatArg(args, i + 1)}; }

// Splits at the commas outside brackets; an empty text has no pieces.
Args splitTopLevel(std::string_view text) {
    Args pieces;
    if (text.empty()) return pieces;
    int depth = 0;
    size_t begin = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '[') ++depth;
        if (text[i] == ']') --depth;
        if (text[i] == ',' && depth == 0) {
            pieces.push_back(text.substr(begin, i - begin));
            begin = i + 1;
        }
    }
    pieces.push_back(text.substr(begin));
    return pieces;
}

// The text between the first "[" and its matching "]" (or the end).
std::string_view bracketContent(std::string_view text, size_t open) {
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '[') ++depth;
        if (text[i] == ']' && --depth == 0) return text.substr(open + 1, i - open - 1);
    }
    return text.substr(open + 1);
}

std::string_view listInside(std::string_view text, std::string_view key) {
    size_t open = text.find('[', key.size() - 1);
    return open == std::string_view::npos ? std::string_view() : bracketContent(text, open);
}

// More frames than any animation has: a longer list is a broken range such
// as "1:99999999" and builds nothing, rather than billions of names.
constexpr size_t kMaxAnimationFrames = 1024;

// The decimal index at the start of `text`, clamped to the int range.
int indexValue(std::string_view text) {
    long long value = std::strtoll(std::string(text).c_str(), nullptr, 10);
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::vector<std::string> indexedFrameNames(std::string_view list) {
    const Args entries = splitTopLevel(list);
    std::vector<std::string> names;
    if (entries.empty()) return names;
    const std::string pattern(entries[0]);
    size_t dot = pattern.rfind('.');
    const std::string base = dot == std::string::npos ? pattern : pattern.substr(0, dot);
    const std::string ext = dot == std::string::npos ? std::string() : pattern.substr(dot);
    size_t width = 0;
    std::vector<std::pair<int, int>> ranges;
    for (size_t i = 1; i < entries.size(); ++i) {
        const std::string_view entry = entries[i];
        size_t colon = entry.find(':');
        std::string_view from = colon == std::string_view::npos ? entry : entry.substr(0, colon);
        std::string_view to = colon == std::string_view::npos ? entry : entry.substr(colon + 1);
        width = std::max({width, from.size(), to.size()});
        ranges.emplace_back(indexValue(from), indexValue(to));
    }
    size_t count = 0;
    for (auto [from, to] : ranges) {
        count += size_t(std::llabs((long long)to - from)) + 1;
        if (count > kMaxAnimationFrames) return {};
    }
    for (auto [from, to] : ranges) {
        const int step = from <= to ? 1 : -1;
        for (int i = from;; i += step) {
            std::string number = std::to_string(i);
            if (number.size() < width) number.insert(0, width - number.size(), '0');
            names.push_back(base + number + ext);
            if (i == to) break;
        }
    }
    return names;
}

IntrusivePtr<eng::SpriteFrame> frameByName(const std::string& name) {
    if (auto frame = loaderServices::spriteFrame(name)) return frame;
    if (eng::Texture2D* texture = eng::TextureCache::getInstance().addImage(name)) {
        return eng::SpriteFrame::create(IntrusivePtr<eng::Texture2D>(texture),
                                        eng::Rect(eng::Vec2(), texture->getContentSize()));
    }
    return nullptr;
}

IntrusivePtr<eng::Action> buildAnimate(float duration, std::string animation) {
    std::string prefix;
    static const std::string kFolder = "folder:";
    if (animation.compare(0, kFolder.size(), kFolder) == 0) {
        size_t comma = animation.find(',');
        prefix = animation.substr(kFolder.size(), comma == std::string::npos ? std::string::npos : comma - kFolder.size());
        animation = comma == std::string::npos ? std::string() : animation.substr(comma + 1);
    }
    std::vector<std::string> names;
    if (animation.compare(0, 7, "frames:") == 0) {
        for (std::string_view frame : splitTopLevel(listInside(animation, "frames:"))) names.emplace_back(frame);
    } else if (animation.compare(0, 8, "indexes:") == 0) {
        names = indexedFrameNames(listInside(animation, "indexes:"));
    }
    if (names.empty()) return nullptr;
    std::vector<IntrusivePtr<eng::SpriteFrame>> frames;
    for (const std::string& frameName : names) {
        const std::string name = prefix + frameName;
        auto frame = frameByName(name);
        if (!frame) {
            eng::log("cannot create animation. Path [" + name + "].");
            return nullptr;
        }
        frames.push_back(frame);
    }
    auto anim = eng::Animation::create(frames, duration / float(frames.size()), 1);
    return eng::Animate::create(anim);
}

IntrusivePtr<eng::Action> parse(std::string_view text);

// The work of the actions built by one load_action: how many actions one of
// them may start within one frame. A Repeat runs all its rounds at once when
// they take no time, many a frame when they are short, and any number of
// them when an ease or a composite jumps its progress, so
// "Repeat[Show[],2000000000]" (or repeats of such repeats) would stall the
// game. A Repeat therefore has at most kMaxFrameWork starts in all (10000
// rounds of a plain action), and a RepeatForever that would cost more than
// that in a frame of kLongestFrame seconds is not built.
constexpr double kMaxFrameWork = 10000;
constexpr double kLongestFrame = 1;

struct FrameWork {
    std::map<const eng::Action*, double> work;
    std::vector<IntrusivePtr<eng::Action>> keep;  // so no address is reused
};

FrameWork& frameWork() {
    static FrameWork table;
    return table;
}

double workOf(const eng::Action* action) {
    auto it = frameWork().work.find(action);
    return it == frameWork().work.end() ? 1 : it->second;
}

IntrusivePtr<eng::Action> withWork(IntrusivePtr<eng::Action> action, double work) {
    if (action && work > 1) {
        frameWork().work[action.get()] = work;
        frameWork().keep.push_back(action);
    }
    return action;
}

template <class List>
double workOfAll(const List& actions) {
    double sum = 0;
    for (const auto& action : actions) sum += workOf(action.get());
    return sum;
}

// Rounds of `inner` that fit in the longest frame (unbounded for no time).
double roundsPerFrame(const eng::FiniteTimeAction& inner) {
    const double d = inner.getDuration();
    return d <= 0 ? HUGE_VAL : std::ceil(kLongestFrame / d);
}

IntrusivePtr<eng::Action> repeat(const IntrusivePtr<eng::FiniteTimeAction>& inner, int count) {
    const double work = workOf(inner.get());
    const double times = std::min<double>(std::max(0, count), std::max(1.0, std::floor(kMaxFrameWork / work)));
    return withWork(eng::Repeat::create(inner, unsigned(times)), times * work);
}

IntrusivePtr<eng::Action> repeatForever(const IntrusivePtr<eng::ActionInterval>& inner) {
    // Rounds of no time run once a frame.
    const double perFrame = inner->getDuration() <= 0 ? 1 : roundsPerFrame(*inner);
    const double work = perFrame * workOf(inner.get());
    if (work > kMaxFrameWork) return nullptr;
    return withWork(eng::RepeatForever::create(inner), work);
}

IntrusivePtr<eng::ActionInterval> intervalArg(const Args& args, size_t i) {
    if (i >= args.size()) return nullptr;
    return eng::dynamicPointerCast<eng::ActionInterval>(parse(args[i]));
}

std::vector<IntrusivePtr<eng::FiniteTimeAction>> finiteArgs(const Args& args) {
    std::vector<IntrusivePtr<eng::FiniteTimeAction>> actions;
    for (std::string_view arg : args) {
        auto action = parse(arg);
        // A RepeatForever never finishes, so it cannot be a part.
        if (dynamic_cast<eng::RepeatForever*>(action.get())) continue;
        if (auto finite = eng::dynamicPointerCast<eng::FiniteTimeAction>(action)) actions.push_back(finite);
    }
    return actions;
}

template <class Ease>
IntrusivePtr<eng::Action> ease(const Args& args) {
    auto inner = intervalArg(args, 0);
    return inner ? withWork(Ease::create(inner), workOf(inner.get())) : nullptr;
}

template <class Ease>
IntrusivePtr<eng::Action> rateEase(const Args& args) {
    auto inner = intervalArg(args, 0);
    return inner ? withWork(Ease::create(inner, floatArg(args, 1)), workOf(inner.get())) : nullptr;
}

template <class Composite>
IntrusivePtr<eng::Action> composite(const Args& args) {
    auto parts = finiteArgs(args);
    const double work = workOfAll(parts);
    return withWork(Composite::create(std::move(parts)), work);
}

IntrusivePtr<eng::Action> build(std::string_view text) {
    size_t open = text.find('[');
    const std::string_view name = text.substr(0, open);
    const std::string_view inside = open == std::string_view::npos ? std::string_view() : bracketContent(text, open);
    const Args args = splitTopLevel(inside);
    auto f = [&args](size_t i) { return floatArg(args, i); };
    auto n = [&args](size_t i) { return intArg(args, i); };

    if (name == "Sequence") return composite<eng::Sequence>(args);
    if (name == "Spawn") return composite<eng::Spawn>(args);
    if (name == "DelayTime") return eng::DelayTime::create(f(0));
    if (name == "ScaleTo") return eng::ScaleTo::create(f(0), f(1), f(2));
    if (name == "ScaleBy") return eng::ScaleBy::create(f(0), f(1), f(2));
    if (name == "SkewTo") return eng::SkewTo::create(f(0), f(1), f(2));
    if (name == "SkewBy") return eng::SkewBy::create(f(0), f(1), f(2));
    if (name == "MoveTo") return eng::MoveTo::create(f(0), pointArg(args, 1));
    if (name == "MoveBy") return eng::MoveBy::create(f(0), pointArg(args, 1));
    if (name == "RotateTo") return eng::RotateTo::create(f(0), f(1));
    if (name == "RotateBy") return eng::RotateBy::create(f(0), f(1));
    if (name == "JumpTo") return eng::JumpTo::create(f(0), pointArg(args, 1), f(3), n(4));
    if (name == "JumpBy") return eng::JumpBy::create(f(0), pointArg(args, 1), f(3), n(4));
    if (name == "Blink") return eng::Blink::create(f(0), n(1));
    if (name == "FadeTo") return eng::FadeTo::create(f(0), uint8_t(std::clamp(n(1), 0, 255)));
    if (name == "FadeIn") return eng::FadeIn::create(f(0));
    if (name == "FadeOut") return eng::FadeOut::create(f(0));
    if (name == "TintTo") {
        return eng::TintTo::create(f(0), uint8_t(std::clamp(n(1), 0, 255)), uint8_t(std::clamp(n(2), 0, 255)),
                                   uint8_t(std::clamp(n(3), 0, 255)));
    }
    if (name == "TintBy") return eng::TintBy::create(f(0), int16_t(n(1)), int16_t(n(2)), int16_t(n(3)));
    if (name == "RepeatForever") {
        auto inner = intervalArg(args, 0);
        return inner ? repeatForever(inner) : nullptr;
    }
    if (name == "Repeat") {
        auto inner = args.empty() ? nullptr : eng::dynamicPointerCast<eng::FiniteTimeAction>(parse(args[0]));
        if (dynamic_cast<eng::RepeatForever*>(inner.get())) inner.reset();
        return inner ? repeat(inner, n(1)) : nullptr;
    }
    if (name == "EaseIn") return rateEase<eng::EaseIn>(args);
    if (name == "EaseOut") return rateEase<eng::EaseOut>(args);
    if (name == "EaseInOut") return rateEase<eng::EaseInOut>(args);
    if (name == "BounceIn") return ease<eng::BounceIn>(args);
    if (name == "BounceOut") return ease<eng::BounceOut>(args);
    if (name == "BounceInOut") return ease<eng::BounceInOut>(args);
    if (name == "BackIn") return ease<eng::BackIn>(args);
    if (name == "BackOut") return ease<eng::BackOut>(args);
    if (name == "BackInOut") return ease<eng::BackInOut>(args);
    if (name == "SineIn") return ease<eng::SineIn>(args);
    if (name == "SineOut") return ease<eng::SineOut>(args);
    if (name == "SineInOut") return ease<eng::SineInOut>(args);
    if (name == "Animate") {
        size_t comma = inside.find(',');
        return buildAnimate(f(0), comma == std::string_view::npos ? std::string() : std::string(inside.substr(comma + 1)));
    }
    if (name == "RemoveSelf") return eng::RemoveSelf::create();
    if (name == "Show") return eng::Show::create();
    if (name == "Hide") return eng::Hide::create();
    if (name == "Enable") return ActionEnable::create();
    if (name == "Disable") return ActionDisable::create();

    const std::string message =
        "undefinited action type [" + std::string(name) + "] \n" + "action string: \n" + std::string(text);
    detail::silent("%s", message.c_str());
    return nullptr;
}

// How deep the description being read nests right now. One nested deeper
// than kMaxNestingDepth is refused whole before the stack runs out.
struct Nesting {
    int depth = 0;
    bool tooDeep = false;
};

Nesting& nesting() {
    static Nesting state;
    return state;
}

IntrusivePtr<eng::Action> parse(std::string_view text) {
    Nesting& state = nesting();
    if (state.tooDeep || state.depth >= kMaxNestingDepth) {
        state.tooDeep = true;
        return nullptr;
    }
    ++state.depth;
    IntrusivePtr<eng::Action> action = build(text);
    --state.depth;
    return action;
}

}  // namespace

IntrusivePtr<eng::Action> load_action(const std::string& description) {
    std::string text;
    for (char c : description) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') text += c;
    }
    text = macros::parse(text);
    if (text.empty()) return nullptr;
    nesting() = {};
    IntrusivePtr<eng::Action> action = parse(text);
    const bool tooDeep = nesting().tooDeep;
    nesting() = {};
    frameWork() = {};
    if (tooDeep) {
        eng::logf("xmlLoader: action in [%s] nests deeper than %d levels; not built", detail::currentFile().c_str(),
                  kMaxNestingDepth);
        return nullptr;
    }
    return action;
}

IntrusivePtr<eng::Action> load_action(const pugi::xml_node& element) {
    return load_action(std::string(element.attribute("value").as_string()));
}

IntrusivePtr<eng::Action> load_action_from_file(const std::string& path) {
    detail::FileScope scope(path, detail::FileScope::Use::other);
    return load_action(getDoc(path)->document_element());
}

}  // namespace xmlLoader
