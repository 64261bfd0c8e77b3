// The dialog's controls and page groups, and every decision about them that needs no window:
// which control a click or the pointer reaches, rules, page filing, the client's commands.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dialog/dialog_records.h"
#include "widgets/page_group.h"
#include "widgets/widget.h"

class ControlList {
public:
    // Builds rules and pages over widgets added in creation order.
    void add(std::unique_ptr<Widget> widget);  // pushed at the head of the list

    // Newest first, as clicks and the pointer search them.
    const std::vector<Widget*>& controls() const { return order_; }
    PageGroups& groups() { return groups_; }
    const PageGroups& groups() const { return groups_; }

    bool live(const Widget& widget) const { return groups_.live(widget); }
    // The first live, enabled control whose hit rectangle holds the point.
    Widget* clickTarget(int32_t x, int32_t y) const;
    // The first live control whose hover rectangle holds the point.
    Widget* hoverTarget(int32_t x, int32_t y) const;
    // Whether a live, enabled control under the point accepts the dialog on a double click.
    bool doubleClickAccepts(int32_t x, int32_t y) const;
    Widget* find(int32_t id) const;

    // Files every control of a page group into its page, in list order.
    void fileIntoPages();
    // Gives the control its rules, with A and B resolved to controls of this list; an id no
    // control has leaves that side null and the rule inert.
    void setRules(Widget& target, const std::vector<StoredRule>& rules);
    // Every rule of the target whose condition holds sends it Command(op, value, mode).
    void evaluateRules(Widget& target, int32_t mode);
    void evaluateAllRules(int32_t mode);
    // The rules of every other control that look at this one.
    void evaluateRulesNaming(const Widget& changed, int32_t mode);

    // The client's services.
    void selectPage(int32_t groupId, int32_t page);
    void setControlState(int32_t controlId, int32_t op, int32_t value);
    void refreshValues();

    // Hover tracking: the control newly under the pointer gets Hover(1), the one left Hover(0).
    void trackHover(Widget* under);
    Widget* hot() const { return hot_; }

    // The focus control (the last number edit built, then whatever takes the focus).
    Widget* focus = nullptr;

    // Destroys the controls, newest first.
    void clear();

private:
    std::vector<std::unique_ptr<Widget>> owned_;  // creation order
    std::vector<Widget*> order_;                  // newest first
    PageGroups groups_;
    Widget* hot_ = nullptr;
};
