/*
 * Stores lint problems without repeats and hands them out as a sorted copy. Errors and warnings
 * both pass through add, which keeps the error count in step with the list, since warnings() is
 * derived from the two.
 */
#include "lint/LintReport.h"

#include <algorithm>
#include <tuple>

std::string LintProblem::text() const {
    return file + ":" + std::to_string(line) + ": " + (severity == Severity::Error ? "error: " : "warning: ") + message;
}

void LintReport::error(const std::string& file, int line, const std::string& message) { add(LintProblem::Severity::Error, file, line, message); }

void LintReport::warning(const std::string& file, int line, const std::string& message) {
    add(LintProblem::Severity::Warning, file, line, message);
}

// The same problem found twice on one line (two texts of a row, a template
// read by two layouts) is reported once.
void LintReport::add(LintProblem::Severity severity, const std::string& file, int line, const std::string& message) {
    // Severity is not part of the key: a message already stored as a warning stays one even if it
    // is reported again as an error.
    if (!seen_.insert(file + ":" + std::to_string(line) + ":" + message).second) return;
    problems_.push_back({severity, file, line, message});
    if (severity == LintProblem::Severity::Error) ++errors_;
}

std::vector<LintProblem> LintReport::sorted() const {
    std::vector<LintProblem> out = problems_;
    std::stable_sort(out.begin(), out.end(), [](const LintProblem& a, const LintProblem& b) {
        return std::tie(a.file, a.line, a.message) < std::tie(b.file, b.line, b.message);
    });
    return out;
}
