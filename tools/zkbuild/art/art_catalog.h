// Every picture a layout can name, painted in code: the same layout always gives the same
// bytes. A use asks for a picture by name at the size of the control that shows it and with
// the colour around that control (a panel's or the dialog's), so shaped pictures blend in.
//
//   requests and results ........ ArtRequest, Art
//   the catalogue ............... paintNamedArt, namedArtSize, namedArt
#pragma once

#include <string>
#include <vector>

#include "art/canvas.h"

struct ArtRequest {
    std::string name;
    int width = 0, height = 0;
    Rgb surround;
};

struct Art {
    Canvas canvas;
    bool direct = false;  // kept at full colour; otherwise stored through the shared palette
};

using ArtPainter = Art (*)(const ArtRequest& request);

struct NamedArt {
    const char* name;
    ArtPainter paint;
    int width = 0, height = 0;  // a picture of its own size, or 0 to take the use's size
};

// The catalogue, in one list.
const std::vector<NamedArt>& namedArt();
// Null for a name the catalogue lacks.
const NamedArt* findNamedArt(const std::string& name);

// Painters, by family (widget_art.cpp, pad_art.cpp, palette_art.cpp, about_art.cpp).
Art paintSliderTrack(const ArtRequest& r);
Art paintSliderTrackOff(const ArtRequest& r);
Art paintSliderThumb(const ArtRequest& r);
Art paintSwitchOn(const ArtRequest& r);
Art paintSwitchOff(const ArtRequest& r);
Art paintSwitchDisabled(const ArtRequest& r);
Art paintTabOn(const ArtRequest& r);
Art paintTabOff(const ArtRequest& r);
Art paintListItemOn(const ArtRequest& r);
Art paintListItemOff(const ArtRequest& r);
Art paintSwatchFrame(const ArtRequest& r);
Art paintIconButton(const ArtRequest& r);  // "icon-NAME" and "icon-NAME-lit"

Art paintDomePad(const ArtRequest& r);
Art paintSunGlowPad(const ArtRequest& r);
Art paintMoonGlowPad(const ArtRequest& r);
Art paintMoonFacePad(const ArtRequest& r);
Art paintFocalPad(const ArtRequest& r);
Art paintDarkPad(const ArtRequest& r);
Art paintCloudPad(const ArtRequest& r);
Art paintEmptyCell(const ArtRequest& r);
Art paintPreviewPlaceholder(const ArtRequest& r);
Art paintPerspectiveFrame(const ArtRequest& r);
Art paintPanoramaFrame(const ArtRequest& r);

Art paintColourPalette(const ArtRequest& r);
Art paintAboutPicture(const ArtRequest& r);
