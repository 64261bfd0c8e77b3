// Pictures of the controls themselves: slider, switches, tabs, list items, swatch frames and
// icon buttons. All are indexed and drawn in the chrome's colours.
#include <cstring>
#include <string>

#include "art/art_catalog.h"
#include "art/chrome.h"

using namespace chrome;

namespace {

Art indexed(const ArtRequest& r) { return Art{Canvas(r.width, r.height, r.surround), false}; }

// Pixel glyphs for the icon buttons: '#' is drawn, anything else left alone.
struct PixelGlyph {
    const char* name;
    int width, height;
    const char* rows;
};

const PixelGlyph iconGlyphs[] = {
    {"presets", 12, 12,
     "#####..#####"
     "#####..#####"
     "#####..#####"
     "#####..#####"
     "#####..#####"
     "............"
     "............"
     "#####..#####"
     "#####..#####"
     "#####..#####"
     "#####..#####"
     "#####..#####"},
    {"about", 2, 12,
     "##"
     "##"
     ".."
     ".."
     "##"
     "##"
     "##"
     "##"
     "##"
     "##"
     "##"
     "##"},
    {"help", 8, 12,
     ".######."
     "##....##"
     "##....##"
     "......##"
     ".....##."
     "....##.."
     "...##..."
     "...##..."
     "........"
     "........"
     "...##..."
     "...##..."},
    {"up", 10, 6,
     "....##...."
     "...####..."
     "..######.."
     ".########."
     "##########"
     ".........."},
    {"down", 10, 6,
     ".........."
     "##########"
     ".########."
     "..######.."
     "...####..."
     "....##...."},
    {"add", 10, 10,
     "....##...."
     "....##...."
     "....##...."
     "....##...."
     "##########"
     "##########"
     "....##...."
     "....##...."
     "....##...."
     "....##...."},
    {"delete", 10, 10,
     ".........."
     ".........."
     ".........."
     ".........."
     "##########"
     "##########"
     ".........."
     ".........."
     ".........."
     ".........."},
};

void drawGlyph(Canvas& canvas, const PixelGlyph& g, int x, int y, Rgb colour) {
    for (int j = 0; j < g.height; ++j)
        for (int i = 0; i < g.width; ++i)
            if (g.rows[j * g.width + i] == '#') canvas.set(x + i, y + j, colour);
}

// A raised square: the bevel shared by every button of the dialogs.
void buttonFace(Canvas& c, Rgb face, Rgb light, Rgb dark, Rgb surround) {
    raisedPanel(c, Box{0, 0, c.width(), c.height()}, surround, face);
    c.horizontal(1, c.width() - 2, 0, light);
    c.vertical(0, 1, c.height() - 2, light);
    c.horizontal(1, c.width() - 2, c.height() - 1, dark);
    c.vertical(c.width() - 1, 1, c.height() - 2, dark);
}

}  // namespace

// A groove along the middle; the thumb rides over it.
Art paintSliderTrack(const ArtRequest& r) {
    Art a = indexed(r);
    const int mid = r.height / 2;
    const Box groove{3, mid - 2, r.width - 6, 4};
    a.canvas.fill(groove, well);
    a.canvas.horizontal(groove.x, groove.right() - 1, groove.y - 1, wellShadow);
    a.canvas.horizontal(groove.x, groove.right() - 1, groove.bottom(), wellLight);
    a.canvas.vertical(groove.x - 1, groove.y, groove.bottom() - 1, wellShadow);
    a.canvas.vertical(groove.right(), groove.y, groove.bottom() - 1, wellLight);
    return a;
}

// Disabled: the groove only, faint, and no thumb.
Art paintSliderTrackOff(const ArtRequest& r) {
    Art a = indexed(r);
    const int mid = r.height / 2;
    a.canvas.fill(Box{3, mid - 1, r.width - 6, 2}, dimmer);
    return a;
}

// The thumb's last row is not drawn by the slider; its corners take the panel's colour.
Art paintSliderThumb(const ArtRequest&) {
    Art a{Canvas(10, 17, panel), false};
    Canvas& c = a.canvas;
    const Box body{0, 1, 10, 14};
    c.fill(body, knob);
    c.horizontal(1, 8, body.y, knobLight);
    c.vertical(0, body.y + 1, body.bottom() - 2, knobLight);
    c.horizontal(1, 8, body.bottom() - 1, knobDark);
    c.vertical(9, body.y + 1, body.bottom() - 2, knobDark);
    for (int x : {3, 6}) c.vertical(x, 5, 10, knobDark);
    return a;
}

namespace {

Art switchPicture(const ArtRequest& r, Rgb track, Rgb knobColour, bool on) {
    Art a = indexed(r);
    Canvas& c = a.canvas;
    const Box body{0, (r.height - 14) / 2, r.width, 14};
    solidDisc(c, body.x + 7, body.y + 7, 7, track);
    solidDisc(c, body.right() - 7, body.y + 7, 7, track);
    c.fill(Box{body.x + 7, body.y, body.width - 14, 14}, track);
    const double knobX = on ? body.right() - 7 : body.x + 7;
    solidDisc(c, knobX, body.y + 7, 5, knobColour);
    return a;
}

}  // namespace

Art paintSwitchOn(const ArtRequest& r) { return switchPicture(r, accent, white, true); }
Art paintSwitchOff(const ArtRequest& r) { return switchPicture(r, dim, knob, false); }
Art paintSwitchDisabled(const ArtRequest& r) { return switchPicture(r, dimmer, dim, false); }

// A page tab: the chosen one stands up in the panel's colour under an accent bar; the others
// are outlined on the dialog.
Art paintTabOn(const ArtRequest& r) {
    Art a = indexed(r);
    Canvas& c = a.canvas;
    c.fill(Box{0, 0, r.width, r.height}, panel);
    c.fill(Box{1, 0, r.width - 2, 2}, accent);
    c.vertical(0, 1, r.height - 1, edgeLight);
    c.vertical(r.width - 1, 1, r.height - 1, edgeDark);
    c.set(0, 0, r.surround);
    c.set(r.width - 1, 0, r.surround);
    return a;
}

Art paintTabOff(const ArtRequest& r) {
    Art a = indexed(r);
    Canvas& c = a.canvas;
    c.fill(Box{1, 1, r.width - 2, r.height - 1}, background);
    c.horizontal(1, r.width - 2, 0, rule);
    c.vertical(0, 1, r.height - 1, rule);
    c.vertical(r.width - 1, 1, r.height - 1, rule);
    c.horizontal(0, r.width - 1, r.height - 1, edgeLight);
    return a;
}

// A row of a list: chosen, it is marked by an accent bar on its left.
Art paintListItemOn(const ArtRequest& r) {
    Art a = indexed(r);
    Canvas& c = a.canvas;
    raisedPanel(c, Box{0, 0, r.width, r.height}, r.surround, grey(0x44));
    c.fill(Box{0, 0, 3, r.height}, accent);
    return a;
}

Art paintListItemOff(const ArtRequest& r) { return indexed(r); }

// Only its top row and left column show: the swatch's colour covers the rest.
Art paintSwatchFrame(const ArtRequest& r) { return Art{Canvas(r.width, r.height, wellShadow), false}; }

// "icon-NAME": a raised square with the glyph in light grey; "icon-NAME-lit": the same in the
// accent, shown while the pointer rests on it and while it acts.
Art paintIconButton(const ArtRequest& r) {
    std::string name = r.name.substr(std::strlen("icon-"));
    const bool lit = name.size() > 4 && name.compare(name.size() - 4, 4, "-lit") == 0;
    if (lit) name.resize(name.size() - 4);
    Art a = indexed(r);
    if (lit) buttonFace(a.canvas, accent, accentLight, accentDark, r.surround);
    else buttonFace(a.canvas, grey(0x44), grey(0x66), edgeDark, r.surround);
    for (const PixelGlyph& g : iconGlyphs)
        if (name == g.name)
            drawGlyph(a.canvas, g, (r.width - g.width) / 2, (r.height - g.height) / 2, lit ? white : knob);
    return a;
}
