/*
 * Serializes a page-group record big-endian: four 16-bit rectangle values, the group picture, a
 * zero word, the page count, then each page's id, capacity and picture.
 */
#include "tools/writers/page_group_record.h"

#include "tools/writers/resource_writer.h"

std::vector<uint8_t> encodePageGroupRecord(const PageGroupRecord& r) {
    std::vector<uint8_t> out;
    for (int16_t v : {r.groupRect.x, r.groupRect.y, r.groupRect.width, r.groupRect.height})
        appendBigEndian16(out, uint16_t(v));
    appendBigEndian32(out, uint32_t(r.groupPicture));
    appendBigEndian32(out, 0);  // not read
    appendBigEndian32(out, uint32_t(r.pages.size()));
    for (const PageRecord& page : r.pages)
        for (int32_t v : {page.pageId, page.capacity, page.pagePicture}) appendBigEndian32(out, uint32_t(v));
    return out;
}
