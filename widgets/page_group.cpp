/*
 * Parses VIEW records and keeps each group's pages with the widgets filed on them. A page's widget
 * list is reserved to its capacity, addWidget refuses beyond it, and repaint draws only the
 * current page's list. PageGroups maps a VIEW id to its group by offset from firstId and decides
 * from the current page which widgets are live.
 */
#include "widgets/page_group.h"

#include "data/big_endian_reader.h"

namespace {
// A page list no dialog could use; anything longer is a corrupt record.
constexpr uint32_t maxPages = 1024;
constexpr int32_t maxPageCapacity = 4096;
}  // namespace

bool readPageGroupRecord(const uint8_t* bytes, size_t length, PageGroupRecord& record) {
    BigEndianReader in(bytes, length);
    record.groupRect.x = in.s16();
    record.groupRect.y = in.s16();
    record.groupRect.width = in.s16();
    record.groupRect.height = in.s16();
    record.groupPicture = in.s32();
    // Four bytes between the picture and the page count are skipped unread.
    in.skip(4);
    const uint32_t count = in.u32();
    // Each page is three int32s, 12 bytes; count is bounded first, so count × 12 stays at most
    // 12288 and cannot wrap.
    if (in.overrun() || count > maxPages || count * 12u > in.remaining()) return false;
    record.pages.clear();
    for (uint32_t i = 0; i < count; ++i) {
        PageRecord page;
        page.pageId = in.s32();
        page.capacity = in.s32();
        page.pagePicture = in.s32();
        // A negative or oversized capacity rejects the whole record.
        if (page.capacity < 0 || page.capacity > maxPageCapacity) return false;
        record.pages.push_back(page);
    }
    return !in.overrun();
}

PageGroup::PageGroup(int32_t groupId, const PageGroupRecord& record, const WidgetHost& host)
    : id_(groupId), rect_(record.groupRect), groupPicture_(record.groupPicture), host_(host) {
    for (const PageRecord& r : record.pages) {
        Page page;
        page.pagePicture = r.pagePicture;
        page.pageId = r.pageId;
        page.capacity = size_t(r.capacity);
        page.widgets.reserve(page.capacity);
        pages_.push_back(std::move(page));
    }
}

bool PageGroup::addWidget(int32_t page, Widget* widget) {
    if (page < 0 || size_t(page) >= pages_.size()) return false;
    Page& p = pages_[size_t(page)];
    if (p.widgets.size() >= p.capacity) return false;
    p.widgets.push_back(widget);
    return true;
}

PageGroup* PageGroups::find(int32_t groupId) const {
    // Done in 64 bits so no id wraps: with firstId 200, groupId 203 gives group 3 and groupId 199
    // gives none.
    const int64_t index = int64_t(groupId) - firstId;
    if (index < 0 || index >= int64_t(groups.size())) return nullptr;
    return groups[size_t(index)].get();
}

bool PageGroups::live(const Widget& widget) const {
    // -1 marks a widget outside every group.
    if (widget.pageGroup == -1) return true;
    const PageGroup* group = find(widget.pageGroup);
    return group && group->current() == widget.pageValue;
}

void PageGroup::showPage(int32_t page) {
    current_ = page;
    repaint();
}

int32_t PageGroup::repaint() {
    paintBackground();
    // The page is not checked by the callers; a page the group lacks shows its background only.
    if (current_ < 0 || size_t(current_) >= pages_.size()) return 0;
    const Page& page = pages_[size_t(current_)];
    for (Widget* widget : page.widgets) widget->draw();
    return int32_t(page.widgets.size());
}
