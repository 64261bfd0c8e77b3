// The counter itself: what is created and not deleted is alive, and nothing else.
#include <gtest/gtest.h>

#include <windows.h>

#include "gdi_counter.h"

TEST(GdiCounter, SeesWhatIsCreatedAndNotDeleted) {
    GdiCounter counter;
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    EXPECT_EQ(counter.alive(), 4u);
    DeleteObject(brush);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(counter.alive(), 1u) << "the pen is left";
    DeleteObject(pen);
    EXPECT_EQ(counter.alive(), 0u);
}
