// A rectangle of the dialog that shows one of several pages, each with its own picture and
// widgets, like a property sheet without tabs. Widgets on a page are live (shown, hit-tested,
// given idle time) only while their page is current.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/bitmap.h"
#include "data/preset_format.h"  // fourCharCode
#include "widgets/widget.h"

constexpr uint32_t resourceTypePageGroup = fourCharCode("VIEW");

struct PageRecord {
    int32_t pageId;
    int32_t capacity;
    int32_t pagePicture;  // -1 none
};

// The VIEW record: group rectangle, background picture (-1: the dialog pixels saved at
// creation) and the pages.
struct PageGroupRecord {
    WidgetRect groupRect;
    int32_t groupPicture;
    std::vector<PageRecord> pages;
};

// False when the bytes cannot hold the header or the pages they count.
bool readPageGroupRecord(const uint8_t* bytes, size_t length, PageGroupRecord& record);

struct Page {
    int32_t pagePicture = -1;
    int32_t pageId = 0;
    size_t capacity = 0;
    std::vector<Widget*> widgets;  // not owned; in filing order
};

class PageGroup {
public:
    PageGroup(int32_t groupId, const PageGroupRecord& record, const WidgetHost& host);

    // Appends while the page has room; beyond its capacity, or on a page the group does not
    // have, the widget is not added and never painted by the group.
    bool addWidget(int32_t page, Widget* widget);
    // Makes the page current and repaints the group.
    void showPage(int32_t page);
    // Sets the current page without painting.
    void setCurrent(int32_t page) { current_ = page; }
    // Background, page picture, then the page's widgets; the number of widgets painted.
    int32_t repaint();
    // Takes the dialog pixels under the group, for groups without a picture of their own.
    void captureBackground();
    // The group's picture (or saved background) and the current page's picture.
    void paintBackground();

    int32_t id() const { return id_; }
    int32_t current() const { return current_; }
    const WidgetRect& rect() const { return rect_; }
    const std::vector<Page>& pages() const { return pages_; }

private:
    int32_t id_;
    WidgetRect rect_;
    int32_t groupPicture_;
    std::vector<Page> pages_;
    int32_t current_ = 0;
    WidgetHost host_;
    Bitmap savedBackground_;
};

// The dialog's groups, found by VIEW id from the first one's.
struct PageGroups {
    std::vector<std::unique_ptr<PageGroup>> groups;
    int32_t firstId = 0;

    PageGroup* find(int32_t groupId) const;
    // Live: always shown, or on the current page of its group. A widget naming a group the
    // dialog lacks is never live.
    bool live(const Widget& widget) const;
};
