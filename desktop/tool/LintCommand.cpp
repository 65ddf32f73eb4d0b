// palisade-tool lint [--strict] [--overlay DIR] [DATA_DIR]: checks a whole
// content tree (default: the data root) as the game would see it, with the
// overlay's files over the tree's when one is given, and prints one line per
// problem, in file and line order. Files of the overlay are named by their
// path in it:
//   ini/layers/pause.xml:7: error: template [ini/buton.xml] does not exist
//   mymod/ini/units/wolf.xml:2: warning: attribute [helth] is not read by any class
// then a summary line. Exits 1 when there are errors (with --strict also
// for warnings), 0 otherwise, 2 on bad arguments. Type names are checked
// against the factory with every booking the program has made.
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "Commands.h"
#include "engine/FileUtils.h"
#include "app/GameTypes.h"
#include "lint/ContentChecker.h"
#include "lint/ContentIndex.h"
#include "lint/LintReport.h"

int runLint(const ToolArgs& args) {
    bool strict = false;
    std::string root;
    for (const auto& arg : args) {
        if (arg == "--strict") strict = true;
        else if (root.empty() && arg.rfind("--", 0) != 0) root = arg;
        else {
            std::cerr << "usage: palisade-tool lint [--strict] [--overlay DIR] [DATA_DIR]\n";
            return 2;
        }
    }
    if (root.empty()) root = eng::FileUtils::getInstance().getDataRoot();
    // --overlay is read by the tool's common options, before or after "lint".
    // Reports name its files from the current folder when it lies below it.
    std::string overlay = eng::FileUtils::getInstance().getOverlayRoot();
    if (!overlay.empty()) {
        std::error_code rel;
        const std::string near = std::filesystem::proximate(overlay, rel).generic_string();
        if (!rel && near.rfind("..", 0) != 0) overlay = near;
    }
    std::error_code ec;
    for (const std::string& folder : {root, overlay}) {
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
            std::cerr << "lint: [" << folder << "] is not a folder\n";
            return 2;
        }
    }
    registerGameTypes();
    ContentIndex index(root, overlay);
    LintReport report;
    ContentChecker(index, report).lintAll();
    std::string out;
    for (const auto& problem : report.sorted()) out += problem.text() + "\n";
    std::fputs(out.c_str(), stdout);
    std::printf("lint: %zu files, %d errors, %d warnings\n", index.files().size(), report.errors(), report.warnings());
    return report.errors() > 0 || (strict && report.warnings() > 0) ? 1 : 0;
}
