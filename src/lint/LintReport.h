#pragma once
// LintReport: the problems the content lint found, each with the file (as a
// path under the data root) and the line it is on. Errors are broken
// content the game would trip over; warnings are things no class reads or
// that the lint cannot be sure about.
//
//   ini/layers/pause.xml:12: error: template [ini/button.xml] does not exist
//   ini/units/wolf.xml:3: warning: attribute [helth] is not read by any class
#include <set>
#include <string>
#include <vector>

struct LintProblem {
    enum class Severity { Warning, Error };
    Severity severity = Severity::Error;
    std::string file;
    int line = 0;
    std::string message;

    // "file:line: error: message"
    std::string text() const;
};

class LintReport {
public:
    void error(const std::string& file, int line, const std::string& message);
    void warning(const std::string& file, int line, const std::string& message);

    const std::vector<LintProblem>& problems() const { return problems_; }
    // The problems ordered by file, then line, then message.
    std::vector<LintProblem> sorted() const;
    int errors() const { return errors_; }
    int warnings() const { return int(problems_.size()) - errors_; }

private:
    void add(LintProblem::Severity severity, const std::string& file, int line, const std::string& message);

    std::vector<LintProblem> problems_;
    std::set<std::string> seen_;
    int errors_ = 0;
};
