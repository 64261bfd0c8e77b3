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
    c.fill(Box{6, 9, 12, 10}, body);  // body
    c.fill(Box{9, 7, 5, 2}, body);    // viewfinder hump
    c.fill(Box{18, 10, 3, 8}, lens);  // lens barrel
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

constexpr int previewSide = 132;  // the pane the frames surround, centred in the group

// The picture the preview sits in: the dialog's colour and the preview's well edge; the inside
// dark, shown for a moment when the frame is switched, before the new rows come.
Canvas previewSurround(const ArtRequest& r, Box& inner) {
    Canvas c(r.width, r.height, background);
    inner = Box{(r.width - previewSide) / 2, (r.height - previewSide) / 2, previewSide, previewSide};
    sunkenWell(c, inner, well);
    return c;
}

}  // namespace

// Perspective: a viewfinder's corner marks around the picture.
Art paintPerspectiveFrame(const ArtRequest& r) {
    Box inner;
    Art a{previewSurround(r, inner), false};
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

// Panorama: the preview shows the whole sky as a band twice as wide as high across its middle
// (rows 34 to 99 of the pane, zenith at the top, the horizon at row 66). Ticks mark every 45° of
// bearing along the top and bottom, and every 45° of height beside the band, the horizon's in
// the accent.
Art paintPanoramaFrame(const ArtRequest& r) {
    Box inner;
    Art a{previewSurround(r, inner), false};
    Canvas& c = a.canvas;
    const Rgb tick = grey(0x88);
    for (int k = 0; k <= 8; ++k) {
        const int x = inner.x + (previewSide - 1) * k / 8;
        const int length = k % 4 == 0 ? 6 : k % 2 == 0 ? 4 : 2;
        c.vertical(x, inner.y - 2 - length, inner.y - 3, tick);
        c.vertical(x, inner.bottom() + 2, inner.bottom() + 1 + length, tick);
    }
    const int bandRows[5] = {34, 50, 66, 83, 99};
    for (int k = 0; k < 5; ++k) {
        const int y = inner.y + bandRows[k];
        const int length = k == 2 ? 7 : k % 2 ? 3 : 5;
        const Rgb colour = k == 2 ? accent : tick;
        c.horizontal(inner.x - 2 - length, inner.x - 3, y, colour);
        c.horizontal(inner.right() + 2, inner.right() + 1 + length, y, colour);
    }
    return a;
}
