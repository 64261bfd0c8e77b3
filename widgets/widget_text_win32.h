// Text services of the toolkit: the one font factory every widget uses, the four label
// painters the callback tables hand out, and the button-release test of tracking loops.
#pragma once

#include <windows.h>

#include <cstdint>

enum : int32_t { fontSmall = 1, fontNormal = 2 };

// A new font the caller selects, uses and deletes; null when the system gives none.
HFONT CreateWidgetFont(int32_t size, int32_t bold);

// Label painters: the labelPainter shape without the owner. text is length-prefixed.
void paintEmbossedLabel(HWND window, int32_t x, int32_t y, int32_t width, int32_t height,
                        const uint8_t* text, int32_t enabled);
void paintTitleBarLabel(HWND window, int32_t x, int32_t y, int32_t width, int32_t height,
                        const uint8_t* text, int32_t enabled);
void paintPlainLabel(HWND window, int32_t x, int32_t y, int32_t width, int32_t height,
                     const uint8_t* text, int32_t enabled);
void paintPlainRaisedLabel(HWND window, int32_t x, int32_t y, int32_t width, int32_t height,
                           const uint8_t* text, int32_t enabled);

// True while no left-button release is waiting in this thread's queue. The release stays
// queued, so the dialog window still sees it afterwards.
bool ButtonStillDown();

// The pointer in the window's client coordinates.
POINT pointerInClient(HWND window);

// Palette-relative black and white: right on palette displays as well as true-colour ones.
constexpr COLORREF paletteBlack = 0x02000000;
constexpr COLORREF paletteWhite = 0x02FFFFFF;
