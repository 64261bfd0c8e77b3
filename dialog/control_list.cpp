/*
 * Keeps the dialog's widgets in two lists. owned_ holds them in creation order; order_ holds the
 * same pointers newest first. Hit tests, hover tests and id lookups walk order_, so a later
 * control wins over an earlier one that overlaps it or shares its id. Rules hold pointers to two
 * other controls, resolved from ids by find, and test their state values; the page groups decide
 * which controls are live. clear drops every pointer before destroying the widgets, newest first.
 */
#include "dialog/control_list.h"

void ControlList::add(std::unique_ptr<Widget> widget) {
    // Inserting at the front keeps order_ newest first; each add shifts every earlier pointer.
    order_.insert(order_.begin(), widget.get());
    owned_.push_back(std::move(widget));
}

Widget* ControlList::clickTarget(int32_t x, int32_t y) const {
    for (Widget* w : order_)
        if (live(*w) && w->enabled == 1 && w->hitRect.contains(x, y)) return w;
    return nullptr;
}

Widget* ControlList::hoverTarget(int32_t x, int32_t y) const {
    for (Widget* w : order_)
        if (live(*w) && w->hoverRect.contains(x, y)) return w;
    return nullptr;
}

bool ControlList::doubleClickAccepts(int32_t x, int32_t y) const {
    for (Widget* w : order_)
        if (live(*w) && w->enabled == 1 && w->hitRect.contains(x, y) && w->wantsDoubleClickOK()) return true;
    return false;
}

Widget* ControlList::find(int32_t id) const {
    // find ignores liveness, so it also finds controls on hidden pages; with duplicate ids the
    // newest control is returned.
    for (Widget* w : order_)
        if (w->id == id) return w;
    return nullptr;
}

void ControlList::fileIntoPages() {
    for (Widget* w : order_) {
        // A page group of -1 means none; an id that names no group files the control nowhere.
        if (w->pageGroup == -1) continue;
        if (PageGroup* group = groups_.find(w->pageGroup)) group->addWidget(w->pageValue, w);
    }
}

void ControlList::setRules(Widget& target, const std::vector<StoredRule>& stored) {
    // Any earlier rules are replaced, not added to.
    target.rules.clear();
    for (const StoredRule& r : stored)
        target.rules.push_back(ControlRule{r.type, find(r.controlA), find(r.controlB), r.op, r.value});
}

namespace {

void evaluateRule(Widget& target, const ControlRule& rule, int32_t mode) {
    // A side left null by an unknown id makes the rule do nothing.
    if (!rule.a || !rule.b) return;
    // Both states are tested as on or off: any nonzero value counts as on.
    if (ruleHolds(rule.type, rule.a->stateValue() != 0, rule.b->stateValue() != 0))
        target.command(rule.op, rule.value, mode);
}

}  // namespace

void ControlList::evaluateRules(Widget& target, int32_t mode) {
    for (const ControlRule& rule : target.rules) evaluateRule(target, rule, mode);
}

void ControlList::evaluateAllRules(int32_t mode) {
    for (Widget* w : order_) evaluateRules(*w, mode);
}

void ControlList::evaluateRulesNaming(const Widget& changed, int32_t mode) {
    for (Widget* w : order_) {
        // The changed control's own rules are not re-run here, only those of other controls.
        if (w == &changed) continue;
        for (const ControlRule& rule : w->rules)
            if (rule.a == &changed || rule.b == &changed) evaluateRule(*w, rule, mode);
    }
}

void ControlList::selectPage(int32_t groupId, int32_t page) {
    if (PageGroup* group = groups_.find(groupId)) group->showPage(page);
}

void ControlList::setControlState(int32_t controlId, int32_t op, int32_t value) {
    // A control that is not live still takes the command but is not repainted.
    if (Widget* w = find(controlId)) w->command(op, value, live(*w) ? redrawPaint : redrawNone);
}

void ControlList::refreshValues() {
    for (Widget* w : order_) w->refreshValue();
}

void ControlList::trackHover(Widget* under) {
    // Staying over the same control sends no hover calls.
    if (under == hot_) return;
    if (hot_) hot_->hover(false);
    if (under) under->hover(true);
    hot_ = under;
}

void ControlList::clear() {
    focus = nullptr;
    hot_ = nullptr;
    order_.clear();
    groups_.groups.clear();
    while (!owned_.empty()) owned_.pop_back();  // newest first
}
