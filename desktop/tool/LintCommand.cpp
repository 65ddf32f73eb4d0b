// palisade-tool lint [--strict] [DATA_DIR]: checks a whole content tree
// (default: the data root) and prints one line per problem, in file and
// line order:
//   ini/layers/pause.xml:7: error: template [ini/buton.xml] does not exist
//   ini/units/wolf.xml:2: warning: attribute [helth] is not read by any class
// then a summary line. Exits 1 when there are errors (with --strict also
// for warnings), 0 otherwise, 2 on bad arguments. Type names are checked
// against the factory with every booking the program has made.
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "Commands.h"
#include "engine/FileUtils.h"
#include "app/GameTypes.h"
#include "framework/lint/ContentChecker.h"
#include "framework/lint/ContentIndex.h"
#include "framework/lint/LintReport.h"

int runLint(const ToolArgs& args) {
    bool strict = false;
    std::string root;
    for (const auto& arg : args) {
        if (arg == "--strict") strict = true;
        else if (root.empty() && arg.rfind("--", 0) != 0) root = arg;
        else {
            std::cerr << "usage: palisade-tool lint [--strict] [DATA_DIR]\n";
            return 2;
        }
    }
    if (root.empty()) root = eng::FileUtils::getInstance().getDataRoot();
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        std::cerr << "lint: [" << root << "] is not a folder\n";
        return 2;
    }
    registerGameTypes();
    ContentIndex index(root);
    LintReport report;
    ContentChecker(index, report).lintAll();
    std::string out;
    for (const auto& problem : report.sorted()) out += problem.text() + "\n";
    std::fputs(out.c_str(), stdout);
    std::printf("lint: %zu files, %d errors, %d warnings\n", index.files().size(), report.errors(), report.warnings());
    return report.errors() > 0 || (strict && report.warnings() > 0) ? 1 : 0;
}
