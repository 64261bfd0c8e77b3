#include "label_metrics.h"

#include <cstring>

int labelTextWidth(const std::string& text) {
    int width = 0;
    for (unsigned char c : text) {
        if (std::strchr("iljI.,:;'!|", c)) width += 3;
        else if (std::strchr("ftr ()", c)) width += 5;
        else if (std::strchr("mwMW", c)) width += 9;
        else if (c >= 'A' && c <= 'Z') width += 8;
        else width += 7;
    }
    return width;
}

int helpTextWidth(const std::string& text) {
    int width = 0;
    for (unsigned char c : text) {
        if (std::strchr("iljI.,:;'!|", c)) width += 4;
        else if (std::strchr("ftr ()", c)) width += 6;
        else if (std::strchr("mwMW", c)) width += 11;
        else if (c >= 'A' && c <= 'Z') width += 10;
        else width += 8;
    }
    return width;
}
