/*
 * Implements the main dialog's callbacks over a SkyDialogClient that arrives as an opaque owner.
 * Values flow both ways. getMainValue turns the live block into integers keyed by four-character
 * codes. The setters convert a control's integer back, as a pixel to a colour, an integer to a
 * float or low bits to a flag, write it into the block and restart the preview. The register
 * functions store the dialog's, status panel's and preview pane's member references in the client,
 * and the client helpers call through them. Page switches, button releases and preview restarts
 * therefore take effect only once the matching registration has arrived.
 */
#include "dialog/sky_settings.h"

#include <cmath>

#include "data/preset_format.h"  // fourCharCode
#include "render/noise.h"
#include "render/previews.h"
#include "widgets/tooltip_placement.h"

namespace {

// The cast is unchecked; every owner must be the client that RunSkyDialog passed to the resource
// dialog.
SkyDialogClient& clientOf(void* owner) { return *static_cast<SkyDialogClient*>(owner); }

// For example, 1.0 gives 255 and 0.5 gives 127.5, truncated to 127. The mask keeps the result to
// eight bits, so it cannot spill into a neighbouring channel.
int32_t channelOf(float value) { return truncatedValue(value * 255.0) & 255; }

float toFloat(int32_t value) { return static_cast<float>(value); }
// Flags keep the low 16 bits of what the control sends.
int16_t lowBits(int32_t value) { return static_cast<int16_t>(static_cast<uint16_t>(value)); }

// One setter per field: converts b, writes it into the live block, restarts the preview.
template <typename T, T SkyParameters::*field, T (*convert)(int32_t)>
void setField(void* owner, int32_t, int32_t b) {
    // Each instantiation binds one field and one converter at compile time, giving a plain
    // function whose address fits a ChangeCallback.
    SkyDialogClient& client = clientOf(owner);
    client.context->params.*field = convert(b);
    refreshPreview(client);
}

// The layer index is a template argument, and the arrays below instantiate only 0 to 3, so no
// runtime index check is needed.
template <int layer, typename T, T CloudLayerParams::*field, T (*convert)(int32_t)>
void setLayerField(void* owner, int32_t, int32_t b) {
    SkyDialogClient& client = clientOf(owner);
    client.context->params.layers[layer].*field = convert(b);
    refreshPreview(client);
}

// The enable flags live in the block's layerEnabled array, not in the layer struct, so
// setLayerField cannot reach them. For example, 0x10001 stores 1.
template <int layer>
void setLayerFlag(void* owner, int32_t, int32_t b) {
    SkyDialogClient& client = clientOf(owner);
    client.context->params.layerEnabled[layer] = lowBits(b);
    refreshPreview(client);
}

template <ColorParam SkyParameters::*field>
constexpr ChangeCallback colorSetter = setField<ColorParam, field, colorFromPixel>;
template <float SkyParameters::*field>
constexpr ChangeCallback numberSetter = setField<float, field, toFloat>;
template <int16_t SkyParameters::*field>
constexpr ChangeCallback flagSetter = setField<int16_t, field, lowBits>;

// y takes the side the switch asks for; a body exactly on the boundary moves just off it.
void switchSide(SkyDialogClient& client, float& y, int32_t on, int32_t padId) {
    // For example, y = -0.3 with the switch on becomes 0.3, and y = 0.3 with it off becomes -0.3.
    // Only the sign changes. Moving y off zero matters because getMainValue reads y >= 0 as on.
    if (on) {
        if (y < 0.0f) y = -y;
        else if (y == 0.0f) y = 0.001f;
    } else {
        if (y > 0.0f) y = -y;
        else if (y == 0.0f) y = -0.001f;
    }
    setControlState(client, padId, 0, 0);
}

// The shown row goes to the pane the client registered.
void showOnPane(void* owner, void* pixels, int32_t x, int32_t y, int32_t width, int32_t height) {
    // Installed in context.previewShow by registerPreview, with this client as the owner.
    const PreviewLink& link = clientOf(owner).previewLink;
    callMember(link.pane, link.showPreviewRect, pixels, x, y, width, height);
}

// The first character goes into the top byte; layerValue compares the packed result with the key
// getMainValue received.
constexpr uint32_t keyOf(char a, char b, char c, char d) {
    return uint32_t(uint8_t(a)) << 24 | uint32_t(uint8_t(b)) << 16 | uint32_t(uint8_t(c)) << 8 | uint8_t(d);
}

// Keys of a cloud layer n: LnCR, LnSP, LnTS and LAYn.
bool layerValue(const SkyParameters& p, uint32_t key, int32_t& value) {
    // n = 0 yields digit '1', so index 0 answers the keys of layer 1. The first matching key
    // writes value and returns true. When nothing matches, value keeps whatever the caller put
    // there.
    for (int n = 0; n < cloudLayerCount; ++n) {
        const char digit = static_cast<char>('1' + n);
        const CloudLayerParams& layer = p.layers[n];
        if (key == keyOf('L', digit, 'C', 'R')) value = colorToPixel(layer.layerColor);
        else if (key == keyOf('L', digit, 'S', 'P')) value = truncatedValue(layer.driftSpeed);
        else if (key == keyOf('L', digit, 'T', 'S')) value = truncatedValue(layer.morphSpeed);
        else if (key == keyOf('L', 'A', 'Y', digit)) value = p.layerEnabled[n];
        else continue;
        return true;
    }
    return false;
}

}  // namespace

// The top byte is ignored. For example, 0x00FF8000 gives red 1.0, green 128/255 and blue 0.
ColorParam colorFromPixel(int32_t pixel) {
    ColorParam color{};
    color.red = static_cast<float>((pixel >> 16) & 255) / 255.0f;
    color.green = static_cast<float>((pixel >> 8) & 255) / 255.0f;
    color.blue = static_cast<float>(pixel & 255) / 255.0f;
    return color;
}

// For example, red 1.0, green 0.5 and blue 0 give 0xFF7F00.
int32_t colorToPixel(const ColorParam& color) {
    return channelOf(color.red) << 16 | channelOf(color.green) << 8 | channelOf(color.blue);
}

// For example, 3.9 gives 3, -3.9 gives -3, -2147483648.7 gives INT32_MIN, and 1e10 gives
// INT32_MAX.
int32_t truncatedValue(double x) {
    if (!(x > -2147483649.0)) return x < 0.0 ? INT32_MIN : 0;  // NaN fails both tests
    if (!(x < 2147483648.0)) return INT32_MAX;
    return static_cast<int32_t>(x);
}

void getMainValue(void* owner, int32_t valueKey, int32_t* value) {
    // A null pointer is ignored. Otherwise the zero written first is the answer for any key no
    // case handles.
    if (!value) return;
    *value = 0;
    const RenderContext& context = *clientOf(owner).context;
    const SkyParameters& p = context.params;
    int32_t& v = *value;
    switch (static_cast<uint32_t>(valueKey)) {
    // CARA and LARA answer 1 whatever the block holds.
    case fourCharCode("CARA"): v = 1; break;
    case fourCharCode("LARA"): v = 1; break;
    case fourCharCode("SUNC"): v = colorToPixel(p.sunColor); break;
    case fourCharCode("SUAC"): v = colorToPixel(p.sunAuraColor); break;
    // A body exactly at y = 0 reads as on the positive side.
    case fourCharCode("SUNT"): v = p.sunDirection[1] >= 0.0f; break;
    case fourCharCode("MONC"): v = colorToPixel(p.moonColor); break;
    case fourCharCode("MOAC"): v = colorToPixel(p.moonAuraColor); break;
    case fourCharCode("MONT"): v = p.moonDirection[1] >= 0.0f; break;
    case fourCharCode("SKYC"): v = colorToPixel(p.skyColor); break;
    case fourCharCode("GRDC"): v = colorToPixel(p.groundColor); break;
    case fourCharCode("SSKC"): v = colorToPixel(p.sunsetColor); break;
    case fourCharCode("SRAI"): v = truncatedValue(p.rainbowIntensity); break;
    case fourCharCode("HAZC"): v = colorToPixel(p.hazeColor); break;
    case fourCharCode("HAZZ"): v = truncatedValue(p.hazeHeight); break;
    case fourCharCode("HAZD"): v = truncatedValue(p.hazeDistance); break;
    case fourCharCode("HAZI"): v = truncatedValue(p.hazeIntensity); break;
    case fourCharCode("HAZE"): v = p.hazeEnabled; break;
    case fourCharCode("FOGC"): v = colorToPixel(p.fogColor); break;
    case fourCharCode("FOG1"): v = truncatedValue(p.fogBottom); break;
    case fourCharCode("FOG2"): v = truncatedValue(p.fogTop); break;
    case fourCharCode("FOGD"): v = truncatedValue(p.fogDistance); break;
    case fourCharCode("FOGI"): v = truncatedValue(p.fogIntensity); break;
    case fourCharCode("FOGT"): v = p.fogEnabled; break;
    // panoramic is a context field outside params.
    case fourCharCode("SPHC"): v = context.panoramic; break;
    // Unknown keys fall through to the cloud layer keys and stay 0 when none of those matches
    // either.
    default: layerValue(p, static_cast<uint32_t>(valueKey), v); break;
    }
}

// Each public setter forwards (a, b) to one instantiation, giving it the external name the header
// declares.
void setSkyColor(void* o, int32_t a, int32_t b) { colorSetter<&SkyParameters::skyColor>(o, a, b); }
void setRainbowIntensity(void* o, int32_t a, int32_t b) { numberSetter<&SkyParameters::rainbowIntensity>(o, a, b); }
void setSunColor(void* o, int32_t a, int32_t b) { colorSetter<&SkyParameters::sunColor>(o, a, b); }
void setMoonColor(void* o, int32_t a, int32_t b) { colorSetter<&SkyParameters::moonColor>(o, a, b); }
void setSunAuraColor(void* o, int32_t a, int32_t b) { colorSetter<&SkyParameters::sunAuraColor>(o, a, b); }
void setMoonAuraColor(void* o, int32_t a, int32_t b) { colorSetter<&SkyParameters::moonAuraColor>(o, a, b); }
void setHazeEnabled(void* o, int32_t a, int32_t b) { flagSetter<&SkyParameters::hazeEnabled>(o, a, b); }
void setFogEnabled(void* o, int32_t a, int32_t b) { flagSetter<&SkyParameters::fogEnabled>(o, a, b); }
void setFogColor(void* o, int32_t a, int32_t b) { colorSetter<&SkyParameters::fogColor>(o, a, b); }
void setFogIntensity(void* o, int32_t a, int32_t b) { numberSetter<&SkyParameters::fogIntensity>(o, a, b); }
void setFogBottom(void* o, int32_t a, int32_t b) { numberSetter<&SkyParameters::fogBottom>(o, a, b); }
void setFogTop(void* o, int32_t a, int32_t b) { numberSetter<&SkyParameters::fogTop>(o, a, b); }
void setFogDistance(void* o, int32_t a, int32_t b) { numberSetter<&SkyParameters::fogDistance>(o, a, b); }
void setHazeColor(void* o, int32_t a, int32_t b) { colorSetter<&SkyParameters::hazeColor>(o, a, b); }
void setHazeIntensity(void* o, int32_t a, int32_t b) { numberSetter<&SkyParameters::hazeIntensity>(o, a, b); }
void setHazeHeight(void* o, int32_t a, int32_t b) { numberSetter<&SkyParameters::hazeHeight>(o, a, b); }
void setHazeDistance(void* o, int32_t a, int32_t b) { numberSetter<&SkyParameters::hazeDistance>(o, a, b); }
void setGroundColor(void* o, int32_t a, int32_t b) { colorSetter<&SkyParameters::groundColor>(o, a, b); }

// Index i serves layer i + 1. An initializer with fewer entries than cloudLayerCount would leave
// the remaining slots null.
const ChangeCallback setLayerEnabled[cloudLayerCount] = {
    setLayerFlag<0>, setLayerFlag<1>, setLayerFlag<2>, setLayerFlag<3>};
const ChangeCallback setLayerColor[cloudLayerCount] = {
    setLayerField<0, ColorParam, &CloudLayerParams::layerColor, colorFromPixel>,
    setLayerField<1, ColorParam, &CloudLayerParams::layerColor, colorFromPixel>,
    setLayerField<2, ColorParam, &CloudLayerParams::layerColor, colorFromPixel>,
    setLayerField<3, ColorParam, &CloudLayerParams::layerColor, colorFromPixel>};
const ChangeCallback setLayerDriftSpeed[cloudLayerCount] = {
    setLayerField<0, float, &CloudLayerParams::driftSpeed, toFloat>,
    setLayerField<1, float, &CloudLayerParams::driftSpeed, toFloat>,
    setLayerField<2, float, &CloudLayerParams::driftSpeed, toFloat>,
    setLayerField<3, float, &CloudLayerParams::driftSpeed, toFloat>};
const ChangeCallback setLayerMorphSpeed[cloudLayerCount] = {
    setLayerField<0, float, &CloudLayerParams::morphSpeed, toFloat>,
    setLayerField<1, float, &CloudLayerParams::morphSpeed, toFloat>,
    setLayerField<2, float, &CloudLayerParams::morphSpeed, toFloat>,
    setLayerField<3, float, &CloudLayerParams::morphSpeed, toFloat>};

// Answers the state read back after setting it, not the value it computed.
int32_t flipTooltips() {
    setTooltipsOn(!tooltipsOn());
    return tooltipsOn();
}

// The control's value is ignored. Each call simply toggles, so the switch and the state agree only
// while every click arrives here once.
void switchTooltips(void*, int32_t, int32_t) { flipTooltips(); }

void switchSunSide(void* owner, int32_t, int32_t b) {
    SkyDialogClient& client = clientOf(owner);
    // Index 1 of the direction is its y component.
    switchSide(client, client.context->params.sunDirection[1], b, sunPositionPadId);
}

void switchMoonSide(void* owner, int32_t, int32_t b) {
    SkyDialogClient& client = clientOf(owner);
    switchSide(client, client.context->params.moonDirection[1], b, moonPositionPadId);
}

// a is the page index within the group; b is unused.
void selectSettingsPage(void* owner, int32_t a, int32_t) { selectPage(clientOf(owner), settingsPageGroupId, a); }

void restartPreview(void* owner, int32_t, int32_t) { refreshPreview(clientOf(owner)); }

void clearStatusText(void* owner, int32_t, int32_t) {
    SkyDialogClient& client = clientOf(owner);
    setStatusText(client, " ");
    refreshPreview(client);
}

void switchPanorama(void* owner, int32_t, int32_t b) {
    SkyDialogClient& client = clientOf(owner);
    // b is stored unchanged and also serves as the page index of the projection group.
    client.context->panoramic = b;
    selectPage(client, projectionPageGroupId, b);
    refreshPreview(client);
}

// Process-wide; it stays null until RunSkyDialog assigns the browser window just before it runs
// the main dialog.
PresetBrowserProc presetBrowser = nullptr;

void openPresetBrowser(void* owner, int32_t, int32_t) {
    SkyDialogClient& client = clientOf(owner);
    // The browser starts with its tips off, as every dialog does. The main dialog's switch still
    // shows what it showed, so the tips come back to that: a switch showing on over tips that
    // are off would turn them on with the click meant to turn them off.
    const bool tips = tooltipsOn();
    // Captured before the browser runs, so a preset that changes the seed can be detected
    // afterwards.
    const int32_t seed = client.context->params.seed;
    // A null browser skips straight to restoring the tips. Only a result of 1 refreshes anything.
    if (presetBrowser && presetBrowser(client) == 1) {
        // A preset brings its own seed: the preview shows its clouds, not the last ones.
        if (client.context->params.seed != seed) buildNoisePermutation(client.context->params.seed);
        // Goes through the dialog's registration before the preview restarts with the new block.
        refreshAll(client);
        refreshPreview(client);
    }
    // The restore and the button release run on every path, whether the preset was taken, declined
    // or the browser was null.
    setTooltipsOn(tips);
    setControlState(client, presetBrowserButtonId, releaseButtonState, 0);
}

void registerDialog(void* owner, void* dialog, MemberReference selectPage,
                    MemberReference setControlState, MemberReference refreshAll) {
    // Replaces any earlier registration. Until it arrives, selectPage, setControlState and
    // refreshAll do nothing.
    clientOf(owner).dialogLink = DialogLink{dialog, selectPage, setControlState, refreshAll};
}

void registerStatusText(void* owner, void* panel, MemberReference setTextFromList,
                        MemberReference setText) {
    clientOf(owner).statusText = TextLink{panel, setTextFromList, setText};
}

// The pane's width and height are ignored.
void registerPreview(void* owner, void* pane, MemberReference showPreviewRect,
                     MemberReference refreshPreview, int32_t, int32_t) {
    SkyDialogClient& client = clientOf(owner);
    client.previewLink = PreviewLink{pane, showPreviewRect, refreshPreview};
    // The context now holds a pointer to this client, so RunSkyDialog resets previewShow once the
    // dialog and the client are gone.
    client.context->previewShow = PreviewShowService{&client, showOnPane};
}

int32_t renderPreview(void* owner, int32_t state, uint32_t* pixels, int32_t width, int32_t height,
                      int32_t rowLength) {
    // Forwards the state and buffer unchanged and answers whatever renderPreviewRow returns for
    // the client's context.
    return renderPreviewRow(*clientOf(owner).context, state, pixels, width, height, rowLength);
}
