/*
 * Redraws one stderr line in place: each update() that draws starts with a carriage return, and
 * calls that would change too little are skipped. finish() erases the line only if something was
 * drawn, so a repeated call does nothing.
 */
#include "desktop/tool/ProgressBar.h"

#include <unistd.h>

#include <cstdio>

namespace {
constexpr int kWidth = 30;
}

ProgressBar::ProgressBar(std::string what) : what_(std::move(what)), enabled_(::isatty(STDERR_FILENO) == 1) {}

ProgressBar::~ProgressBar() { finish(); }

void ProgressBar::update(int done, int total) {
    if (!enabled_ || total <= 0 || done == lastDone_) return;
    // Widened to long before multiplying; 450 of 1000 gives 13500 / 1000 = 13 marks, rounded down.
    const int filled = int(long(done) * kWidth / total);
    // Redraw at each new mark of the bar, and every 1 % between them.
    if (filled == lastFilled_ && done != total && (done - lastDone_) * 100 < total) return;
    lastFilled_ = filled;
    lastDone_ = done;
    std::fprintf(stderr, "\r[%s%s] %d/%d %s", std::string(size_t(filled), '#').c_str(),
                 std::string(size_t(kWidth - filled), ' ').c_str(), done, total, what_.c_str());
    std::fflush(stderr);
    drawn_ = true;
}

void ProgressBar::finish() {
    if (!drawn_) return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    drawn_ = false;
}
