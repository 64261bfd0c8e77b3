/*
 * Encodes the label-like widget records as big-endian 32-bit words, with text held in fixed-size
 * fields led by a length byte. The text helper cuts and zero-pads so each record has a fixed size.
 */
#include "tools/writers/label_records.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>

#include "tools/writers/resource_writer.h"

namespace {

// Writes exactly fieldBytes bytes: a length byte, the text, then zero padding. Longer text is cut,
// so 300 characters in a 256-byte field become 255. fieldBytes must be at least 1.
void appendCounted(std::vector<uint8_t>& out, const std::string& text, size_t fieldBytes) {
    const size_t length = std::min(text.size(), fieldBytes - 1);
    out.push_back(uint8_t(length));
    out.insert(out.end(), text.begin(), text.begin() + std::ptrdiff_t(length));
    out.resize(out.size() + (fieldBytes - 1 - length), 0);
}

void appendWords(std::vector<uint8_t>& out, std::initializer_list<int32_t> words) {
    for (int32_t w : words) appendBigEndian32(out, uint32_t(w));
}

}  // namespace

std::vector<uint8_t> encodeNumberEditRecord(const NumberEditRecord& r) {
    std::vector<uint8_t> out;
    appendCounted(out, r.initialText, numberEditTextBytes);
    // Sixteen zero bytes follow the text field, ahead of the colour and validator words.
    out.resize(out.size() + 16, 0);
    appendWords(out, {r.colourA[0], r.colourA[1], r.colourA[2], r.colourB[0], r.colourB[1], r.colourB[2],
                      r.validatorIndex, r.validatorArg1, r.validatorArg2});
    return out;
}

std::vector<uint8_t> encodeTextPanelRecord(const TextPanelRecord& r) {
    std::vector<uint8_t> out;
    appendWords(out, {r.registerIndex, r.textPainterIndex});
    // The two words then a 256-byte text field give 264 bytes.
    appendCounted(out, r.text, 256);
    return out;
}

std::vector<uint8_t> encodeProgressBarRecord(const ProgressBarRecord& r) {
    std::vector<uint8_t> out;
    appendWords(out, {r.registerIndex});
    return out;
}

std::vector<uint8_t> encodePreviewPaneRecord(const PreviewPaneRecord& r) {
    std::vector<uint8_t> out;
    appendWords(out, {r.registerIndex, r.bitmapWidth, r.bitmapHeight, r.placeholderPicture, r.rendererIndex});
    return out;
}
