// The help button: the help page in the data folder, opened with the program the system
// associates with it.
#pragma once

// Starts that program without waiting for it. Nothing happens, quietly, when the system knows
// no program for the page or cannot start it.
void openHelpPage();
