/*
 * Handles the draw pad's logic without a window. It reads its seven-field record, maps client
 * points to bitmap points by integer scaling, picks the rubber-band circle for each feedback mode,
 * and decides which drag polls count as moves and which get reported.
 */
#include "widgets/draw_pad_logic.h"

#include <cmath>
#include <cstdlib>
#include <ostream>

DrawPadRecord readDrawPadRecord(const std::vector<uint8_t>& bytes) {
    int32_t f[7];
    readRecordFields(bytes, f, 7);
    return DrawPadRecord{f[0], f[1], f[2], f[3], f[4], f[5], f[6]};
}

std::ostream& operator<<(std::ostream& out, FeedbackCircle c) {
    return out << "circle (" << c.x << ", " << c.y << ") r " << c.radius;
}

namespace {

// 64-bit, so a large bitmap on a wide pad cannot overflow the product.
int32_t scaleAxis(int32_t offset, int32_t bitmapSize, int32_t padSize) {
    // A zero-sized pad or bitmap axis maps to 0 instead of dividing by zero.
    if (padSize == 0) return 0;
    // For example, offset 50 on a pad 100 wide with a bitmap 400 wide gives 200. Division
    // truncates toward zero, so points left of the pad give negative values.
    return int32_t(int64_t(offset) * bitmapSize / padSize);
}

}  // namespace

PadPoint drawPadBitmapPoint(PadPoint client, WidgetRect drawRect, int32_t bitmapWidth, int32_t bitmapHeight) {
    return {scaleAxis(client.x - drawRect.x, bitmapWidth, drawRect.width),
            scaleAxis(client.y - drawRect.y, bitmapHeight, drawRect.height)};
}

FeedbackCircle feedbackCircle(int32_t feedback, PadPoint press, PadPoint pointer, int32_t circleSize,
                              WidgetRect drawRect, int32_t bitmapWidth) {
    // The circle size is scaled from bitmap to screen, the reverse of drawPadBitmapPoint. For
    // example, circleSize 40 with a 400-wide bitmap on a 200-wide pad gives radius 20 × 200 / 400
    // = 10.
    const int32_t sized = scaleAxis(circleSize / 2, drawRect.width, bitmapWidth);
    switch (feedback) {
    case feedbackThroughPointer: {
        const double dx = pointer.x - press.x, dy = pointer.y - press.y;
        // The radius is the truncated distance from press to pointer, so dx 3 and dy 4 give 5.
        return {press.x, press.y, int32_t(std::sqrt(dx * dx + dy * dy))};
    }
    case feedbackAroundPointer: return {pointer.x, pointer.y, sized};
    case feedbackAroundPress: return {press.x, press.y, sized};
    // An unknown feedback value gives radius 0, so nothing is drawn.
    default: return {press.x, press.y, 0};
    }
}

DrawPadDrag::Poll DrawPadDrag::poll(PadPoint q) {
    polled_ = q;
    // last_ only advances on a move, so slow drift adds up until it passes the threshold. With
    // threshold 2 and last (10,10), the point (12,11) is not a move, but (13,10) is.
    if (std::abs(q.x - last_.x) <= threshold_ && std::abs(q.y - last_.y) <= threshold_) return {false, false};
    last_ = q;
    return {true, dragMode_ == drawPadEveryMove};
}
