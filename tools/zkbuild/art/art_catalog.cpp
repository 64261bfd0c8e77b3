/*
 * Lists every painter under the name a layout uses, and looks names up. Entries with a width and
 * height paint at that fixed size; the rest take the size of the control that shows them. All icon
 * entries share one painter, which receives the requested name in its ArtRequest.
 */
#include "art/art_catalog.h"

const std::vector<NamedArt>& namedArt() {
    // A function-local static, built once on the first call and shared by every later call.
    static const std::vector<NamedArt> catalogue = {
        // Controls
        {"slider-track", paintSliderTrack},
        {"slider-track-off", paintSliderTrackOff},
        {"slider-thumb", paintSliderThumb, 10, 17},
        {"switch-on", paintSwitchOn},
        {"switch-off", paintSwitchOff},
        {"switch-disabled", paintSwitchDisabled},
        {"tab-on", paintTabOn},
        {"tab-off", paintTabOff},
        {"item-on", paintListItemOn},
        {"item-off", paintListItemOff},
        {"swatch-frame", paintSwatchFrame},
        {"icon-presets", paintIconButton},
        {"icon-presets-lit", paintIconButton},
        {"icon-about", paintIconButton},
        {"icon-about-lit", paintIconButton},
        {"icon-help", paintIconButton},
        {"icon-help-lit", paintIconButton},
        {"icon-up", paintIconButton},
        {"icon-up-lit", paintIconButton},
        {"icon-down", paintIconButton},
        {"icon-down-lit", paintIconButton},
        {"icon-add", paintIconButton},
        {"icon-add-lit", paintIconButton},
        {"icon-delete", paintIconButton},
        {"icon-delete-lit", paintIconButton},
        // Pad fields, frames and placeholders
        {"pad-dome", paintDomePad},
        {"pad-sun-glow", paintSunGlowPad},
        {"pad-moon-glow", paintMoonGlowPad},
        {"pad-moon-face", paintMoonFacePad},
        {"pad-focal", paintFocalPad},
        {"pad-dark", paintDarkPad},
        {"pad-clouds", paintCloudPad},
        {"empty-cell", paintEmptyCell, 46, 46},
        {"preview-placeholder", paintPreviewPlaceholder},
        {"frame-perspective", paintPerspectiveFrame},
        {"frame-panorama", paintPanoramaFrame},
        // Full-colour pictures
        {"colour-palette", paintColourPalette, 192, 112},
        {"about", paintAboutPicture},
    };
    return catalogue;
}

const NamedArt* findNamedArt(const std::string& name) {
    // A linear scan by exact string match; if names were duplicated, the first entry would win.
    for (const NamedArt& art : namedArt())
        if (name == art.name) return &art;
    return nullptr;
}
