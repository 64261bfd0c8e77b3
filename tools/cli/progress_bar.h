// A one-line progress bar on stderr, drawn only when stderr is a terminal.
#pragma once

#include <cstdint>

class ProgressBar {
public:
    ProgressBar();
    ~ProgressBar();  // ends the line if anything was drawn
    bool enabled() const { return enabled_; }
    void update(int64_t done, int64_t total);

private:
    bool enabled_;
    int lastPercent_ = -1;
};
