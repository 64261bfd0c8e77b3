/*
 * Draws a 40-cell percentage bar on stderr. It is redrawn in place only when the whole percent
 * changes, and the destructor ends its line.
 */
#include "progress_bar.h"

#include <cstdio>
#include <unistd.h>

ProgressBar::ProgressBar() : enabled_(isatty(STDERR_FILENO) == 1) {}

ProgressBar::~ProgressBar() {
    if (enabled_ && lastPercent_ >= 0) std::fputc('\n', stderr);
}

void ProgressBar::update(int64_t done, int64_t total) {
    if (!enabled_ || total <= 0) return;
    int percent = static_cast<int>(done * 100 / total);
    if (percent == lastPercent_) return;
    lastPercent_ = percent;
    constexpr int width = 40;
    char bar[width + 1];
    // Filled cells number percent*40/100, so 50% fills 20.
    for (int i = 0; i < width; ++i) bar[i] = i < percent * width / 100 ? '#' : '.';
    bar[width] = '\0';
    std::fprintf(stderr, "\rrendering [%s] %3d%%", bar, percent);
    std::fflush(stderr);
}
