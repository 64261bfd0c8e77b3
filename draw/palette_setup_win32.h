// Setting the shared palette up for the screen, and releasing it again. The dialog does this
// before it builds its window and at its end; calls nest, and only the outermost pair acts.
#pragma once

void setUpPalette();
void releasePalette();
