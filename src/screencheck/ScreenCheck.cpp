/*
 * Builds the node list of a stop once and hands it to every check in turn, all adding to one list
 * of findings. The order of the pushes below is therefore the order of the report.
 */
#include "screencheck/ScreenCheck.h"

#include "screencheck/ButtonCoverCheck.h"
#include "screencheck/MissingPictureCheck.h"
#include "screencheck/OffScreenCheck.h"
#include "screencheck/RawKeyCheck.h"
#include "screencheck/TextFitCheck.h"
#include "screencheck/TextOverlapCheck.h"

std::vector<std::unique_ptr<ScreenCheck>> allScreenChecks() {
    std::vector<std::unique_ptr<ScreenCheck>> checks;
    checks.push_back(std::make_unique<MissingPictureCheck>());
    checks.push_back(std::make_unique<RawKeyCheck>());
    checks.push_back(std::make_unique<TextFitCheck>());
    checks.push_back(std::make_unique<TextOverlapCheck>());
    checks.push_back(std::make_unique<ButtonCoverCheck>());
    checks.push_back(std::make_unique<OffScreenCheck>());
    return checks;
}

std::vector<ScreenFinding> checkScreen(const ScreenStop& stop) {
    // Holds a reference to the stop, not a copy, so the stop has to outlive it.
    const ScreenNodes nodes(stop);
    std::vector<ScreenFinding> findings;
    for (const auto& check : allScreenChecks()) check->check(nodes, findings);
    return findings;
}
