// palisade-tool check-screens [--lang L] [--window WxH] [--nodes]: builds every screen
// and dialog of the game headless (ScreenTour), in each shipped language
// (or L) at the design sizes of 1920x1080, 2560x1080, 1280x720 and
// 1024x768 (or the one window WxH), and prints each fault once per
// language, design size and layout file, by node path:
//   ru 2520x1080 ini/layers/shopgears.xml /ShopGear/frame/title: text 612x40 wider than its box ribbon 540x80
// then a summary line. Windows of the same design size are built once.
// --nodes also lists, per screen, the shown nodes the checks measured, in
// drawing order with their boxes in design points:
//   ru 1920x1080 screen pause (ini/gamescene/pause.xml)
//     /pause/text_music_on Text 176x38 at 497,820 text="Музыка: вкл."
// Every run plays on a scratch save, never the player's. Exits 1 on any
// finding (or a screen the tour could not reach), 0 when all is clean, 2
// on bad arguments.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Commands.h"
#include "app/SceneDump.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "data/UserData.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/Language.h"
#include "screencheck/ScreenCheck.h"
#include "screencheck/ScreenTour.h"

namespace {

const char* const kUsage = "usage: palisade-tool check-screens [--lang L] [--window WxH] [--nodes]\n";

bool parseWindow(const std::string& text, eng::Size& size) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x' || w <= 0 || h <= 0) return false;
    size = eng::Size(float(w), float(h));
    return true;
}

std::string sizeName(eng::Size size) { return std::to_string(int(size.width)) + "x" + std::to_string(int(size.height)); }

// A fresh folder for one tour's save; removed afterwards.
class ScratchSave {
public:
    ScratchSave() {
        std::string pattern = (std::filesystem::temp_directory_path() / "palisade-check-screens-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
    }
    ~ScratchSave() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
};

// What the checks measured on a stop: its shown nodes in drawing order,
// each with its box on the screen.
std::string shownNodes(const std::string& where, const ScreenStop& stop) {
    const ScreenNodes nodes(stop);
    std::string out = where + "screen " + stop.screen + " (" + stop.file + ")\n";
    for (const ScreenNodes::Shown& shown : nodes.shown()) {
        out += "  " + nodes.path(shown.node) + " " + nodeClassName(*shown.node) + " " + ScreenNodes::sizeText(shown.box) +
               " at " + std::to_string(long(std::lround(shown.box.minX()))) + "," +
               std::to_string(long(std::lround(shown.box.minY())));
        if (shown.clipped) out += " clipped";
        if (shown.scrolled) out += " scrolled";
        if (const auto* label = dynamic_cast<const eng::Label*>(shown.node)) out += " text=\"" + label->getString() + "\"";
        else if (const auto* sprite = dynamic_cast<const eng::Sprite*>(shown.node); sprite && !sprite->getResourceName().empty())
            out += " image=" + sprite->getResourceName();
        out += "\n";
    }
    return out;
}

// A finding's text without its figures: the same fault seen at two stops
// (the build menu on two places) is one fault.
std::string withoutNumbers(const std::string& text) {
    std::string out;
    for (char c : text)
        if ((c < '0' || c > '9') && c != '-') out += c;
    return out;
}

// The languages the tables ship, read on a scratch save.
std::vector<std::string> shippedLanguages() {
    ScratchSave save;
    eng::FileUtils::getInstance().setWritablePath(save.dir());
    // A scratch save has no progress yet; that is not worth a line.
    const eng::LogSink kept = eng::setLogSink([](std::string_view) {});
    std::vector<std::string> ids = Language::shared().getLanguages();
    eng::setLogSink(kept);
    Language::destroy();
    UserData::destroy();
    return ids;
}

}  // namespace

int runCheckScreens(const ToolArgs& args) {
    std::vector<std::string> languages;
    std::vector<eng::Size> windows{{1920, 1080}, {2560, 1080}, {1280, 720}, {1024, 768}};
    bool listNodes = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--nodes") {
            listNodes = true;
        } else if (args[i] == "--lang" && hasValue) {
            languages = {args[++i]};
        } else if (args[i] == "--window" && hasValue) {
            eng::Size size;
            if (!parseWindow(args[++i], size)) {
                std::cerr << "check-screens: [" << args[i] << "] is not a window size WxH\n" << kUsage;
                return 2;
            }
            windows = {size};
        } else {
            std::cerr << kUsage;
            return 2;
        }
    }
    const std::string keptSave = eng::FileUtils::getInstance().getWritablePath();
    if (languages.empty()) languages = shippedLanguages();
    if (languages.empty()) {
        std::cerr << "check-screens: the language tables name no language\n";
        return 1;
    }
    std::set<std::tuple<std::string, std::string, std::string, std::string>> seen;  // one line per fault
    std::string out;
    int stops = 0, findings = 0;
    for (const std::string& language : languages) {
        std::set<std::string> designs;
        for (const eng::Size& window : windows) {
            ScreenTour tour(language, window);
            const std::string design = sizeName(tour.design());
            if (!designs.insert(design).second) continue;
            ScratchSave save;
            eng::FileUtils::getInstance().setWritablePath(save.dir());
            const std::string where = language + " " + design + " ";
            tour.run([&](const ScreenStop& stop) {
                ++stops;
                if (listNodes) out += shownNodes(where, stop);
                for (const ScreenFinding& finding : checkScreen(stop)) {
                    if (!seen.insert({where, stop.file, finding.path, withoutNumbers(finding.what)}).second) continue;
                    out += where + stop.file + " " + finding.path + ": " + finding.what + "\n";
                    ++findings;
                }
            });
            for (const std::string& problem : tour.problems()) {
                out += where + problem + "\n";
                ++findings;
            }
        }
    }
    eng::FileUtils::getInstance().setWritablePath(keptSave);
    std::fputs(out.c_str(), stdout);
    std::printf("check-screens: %d screens, %d findings\n", stops, findings);
    return findings > 0 ? 1 : 0;
}
