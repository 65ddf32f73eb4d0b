#pragma once
// ProgressBar: a one-line bar on the terminal for long tool runs,
// "[#########           ] 450/1000 runs". It draws only when stderr is a
// terminal, so pipes, files and tests never see it, and clears its line
// when done.
#include <string>

class ProgressBar {
public:
    // `what` names the counted things ("runs").
    explicit ProgressBar(std::string what);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    bool shown() const { return enabled_; }
    void update(int done, int total);
    // Clears the bar's line; the destructor does it too.
    void finish();

private:
    std::string what_;
    bool enabled_;
    bool drawn_ = false;
    int lastFilled_ = -1;
    int lastDone_ = -1;
};
