// The fields the track pads paint their pictures on, the preview's frames and placeholder, and
// the preset browser's empty cell. Pads get dark fields so the drawn shapes read clearly; cloud
// pads a deep blue, on which white clouds and their shadows both show.
#include "art/art_catalog.h"
#include "art/chrome.h"

using namespace chrome;

namespace {

Art field(const ArtRequest& r, Rgb colour) { return Art{Canvas(r.width, r.height, colour), false}; }

}  // namespace

// The sun and moon domes fill a disc of radius 38 about (38, 38); a ring just outside marks
// where a body can go, and the corners stay dark.
Art paintDomePad(const ArtRequest& r) {
    Art a = field(r, well);
    solidRing(a.canvas, 38, 38, 38.6, 1.2, grey(0x44));
    return a;
}

// The glows are added around the pad's middle; a small body there shows what glows.
Art paintSunGlowPad(const ArtRequest& r) {
    Art a = field(r, well);
    solidDisc(a.canvas, r.width / 2.0, r.height / 2.0, 3.2, Rgb{0xFF, 0xFF, 0xCC});
    return a;
}

Art paintMoonGlowPad(const ArtRequest& r) {
    Art a = field(r, well);
    solidDisc(a.canvas, r.width / 2.0, r.height / 2.0, 3.2, grey(0xBB));
    return a;
}

// Around the moon's face the pad shows a grey of its blue channel: a neutral grey keeps it so.
Art paintMoonFacePad(const ArtRequest& r) { return field(r, background); }

// A small camera looking right, where the field-of-view wedge opens from column 25, row 13.
Art paintFocalPad(const ArtRequest& r) {
    Art a = field(r, well);
    Canvas& c = a.canvas;
    const Rgb body = grey(0x88), lens = grey(0xAA);
    c.fill(Box{6, 9, 12, 10}, body);       // body
    c.fill(Box{9, 7, 5, 2}, body);         // viewfinder hump
    c.fill(Box{18, 10, 3, 8}, lens);       // lens barrel
    c.fill(Box{21, 11, 2, 6}, lens);
    c.fill(Box{8, 11, 3, 2}, grey(0x44));  // a window in the body
    return a;
}

Art paintDarkPad(const ArtRequest& r) { return field(r, well); }

Art paintCloudPad(const ArtRequest& r) { return field(r, padSky); }

// A sunken square: the browser copies a preset's thumbnail inside the edge; an empty cell keeps
// the dark inside. Full colour, since the browser reads the picture's pixel bytes itself.
Art paintEmptyCell(const ArtRequest&) {
    Art a{Canvas(46, 46, grey(0x1A)), true};
    Canvas& c = a.canvas;
    c.horizontal(0, 45, 0, wellShadow);
    c.vertical(0, 0, 45, wellShadow);
    c.horizontal(1, 45, 45, wellLight);
    c.vertical(45, 1, 45, wellLight);
    // A faint plus: this place takes a preset.
    c.horizontal(19, 26, 22, grey(0x2A));
    c.vertical(22, 19, 26, grey(0x2A));
    return a;
}

// Until the first rows come, a night-dark square with a faint horizon.
Art paintPreviewPlaceholder(const ArtRequest& r) {
    Art a = field(r, padNight);
    a.canvas.fill(Box{0, r.height * 3 / 5, r.width, r.height - r.height * 3 / 5}, well);
    return a;
}

namespace {

constexpr int frameMargin = 8;  // from the group's edge to the preview

// The picture the preview sits in: the dialog's colour, the preview's well edge, and the inside
// dark (shown for a moment when the frame is switched, before the new rows come).
Canvas previewSurround(const ArtRequest& r) {
    Canvas c(r.width, r.height, background);
    sunkenWell(c, Box{frameMargin, frameMargin, r.width - 2 * frameMargin, r.height - 2 * frameMargin}, well);
    return c;
}

}  // namespace

// Perspective: a viewfinder's corner marks around the picture.
Art paintPerspectiveFrame(const ArtRequest& r) {
    Art a{previewSurround(r), false};
    Canvas& c = a.canvas;
    const int l = 1, t = 1, rr = r.width - 3, b = r.height - 3, arm = 14;
    const Rgb mark = grey(0x88);
    for (int k = 0; k < 2; ++k) {
        c.horizontal(l, l + arm, t + k, mark);
        c.vertical(l + k, t, t + arm, mark);
        c.horizontal(rr - arm, rr + 1, t + k, mark);
        c.vertical(rr + k, t, t + arm, mark);
        c.horizontal(l, l + arm, b + k, mark);
        c.vertical(l + k, b - arm, b + 1, mark);
        c.horizontal(rr - arm, rr + 1, b + k, mark);
        c.vertical(rr + k, b - arm, b + 1, mark);
    }
    return a;
}

// Panorama: ticks every 45° of bearing along the top and bottom, and at the horizon and every
// 45° of height along the sides; the horizon's ticks in the accent.
Art paintPanoramaFrame(const ArtRequest& r) {
    Art a{previewSurround(r), false};
    Canvas& c = a.canvas;
    const int inner = r.width - 2 * frameMargin, innerHeight = r.height - 2 * frameMargin;
    const Rgb tick = grey(0x88);
    for (int k = 0; k <= 8; ++k) {
        const int x = frameMargin + (inner - 1) * k / 8;
        const int length = k % 4 == 0 ? 6 : k % 2 == 0 ? 4 : 2;
        c.vertical(x, frameMargin - 1 - length, frameMargin - 2, tick);
        c.vertical(x, r.height - frameMargin + 1, r.height - frameMargin + length, tick);
    }
    for (int k = 0; k <= 4; ++k) {
        const int y = frameMargin + (innerHeight - 1) * k / 4;
        const int length = k == 2 ? 6 : 3;
        const Rgb colour = k == 2 ? accent : tick;
        c.horizontal(frameMargin - 1 - length, frameMargin - 2, y, colour);
        c.horizontal(r.width - frameMargin + 1, r.width - frameMargin + length, y, colour);
    }
    return a;
}
