// The base of every control of the resource-driven dialog: geometry, texts, callbacks and page
// from its CONT record, and the virtual operations the dialog dispatches to. Portable: the
// window, instance and drawing live in the kinds' _win32 files; window handles are opaque here.
//
//   fields ........................ Widget
//   the operations ................ virtual members, in dispatch order
//   rules ......................... ControlRule, ruleHolds
//   shared helpers ................ paintLabel, loadString
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "widgets/callback_table.h"
#include "widgets/control_record.h"

class ResourceFile;
class Widget;

// Thrown while a dialog is being built when a widget cannot do without something it lacks
// (memory, a picture it requires): the dialog is torn down and answers Cancel.
struct WidgetBuildError {};

// What every widget is built with.
struct WidgetHost {
    void* window = nullptr;    // the dialog window (HWND)
    void* instance = nullptr;  // the module (HINSTANCE)
    ResourceFile* resources = nullptr;
};

// A dependency rule kept by its target: when the condition over A and B holds, the target gets
// Command(op, value, mode). A or B null (an id no control of the dialog has) makes it inert.
struct ControlRule {
    int32_t type;  // 0..9
    Widget* a;
    Widget* b;
    int32_t op;
    int32_t value;
};

// The condition of rule type 0..9 over the states a and b; false for any other type.
bool ruleHolds(int32_t type, bool a, bool b);

enum : int32_t { modifierNone = 0, modifierCtrl = 1, modifierShift = 2 };
enum : int32_t { redrawNone = 1, redrawPaint = 2 };

class Widget {
public:
    Widget(const ControlRecord& record, const WidgetHost& host);
    virtual ~Widget() = default;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // a and b as the kind defines them; redrawMode 1 updates without painting.
    virtual void command(int32_t a, int32_t b, int32_t redrawMode);
    // 0 none; negative: a position-dependent text whose entry is the negated code.
    virtual int32_t tooltipIndex() const;
    virtual WidgetRect tooltipRect() const;
    // -1 when there is no help; else the text of list 128 in out and 0 (kinds may answer codes
    // below -1 for position-dependent texts).
    virtual int32_t helpText(std::string& out) const;
    virtual void bind(const CallbackTable& table, const ControlRecord& record, void* owner);
    virtual void draw() = 0;
    virtual void click() = 0;
    virtual int32_t stateValue() const;
    virtual bool wantsFocus() const;
    virtual int32_t loseFocus();
    virtual void gainFocus();
    virtual void refreshValue();
    virtual int32_t idleWanted() const;
    virtual int32_t idleQuery2() const;
    virtual void idleAction2();
    virtual void idleStep();
    virtual int32_t anchorX() const;
    virtual int32_t anchorY() const;
    virtual int32_t validateChange();
    virtual void hover(bool entering);
    void setModifier(int32_t mods) { modifiers = mods; }
    void clearModifier() { modifiers = modifierNone; }
    virtual bool wantsDoubleClickOK() const;

    // Shared by the kinds.
    void paintLabel() const;
    // Entry index of a string list as text, empty when missing.
    std::string loadString(int32_t list, int32_t index) const;
    void notifyChange(int32_t a, int32_t b) const {
        if (onChange) onChange(owner, a, b);
    }
    // Asks the value getter; false (value untouched) without one.
    bool askValue(int32_t& value) const;
    // The bytes of the kind's own record (type, id); empty when the file has none.
    std::vector<uint8_t> loadRecord(uint32_t type, int32_t recordId) const;

    WidgetRect hitRect, drawRect, hoverRect, labelRect;
    int32_t disabledPicture;
    int32_t id = 0;
    int32_t enabled;
    // Where the button went down, in client coordinates, set by the dialog before Click: the
    // pointer may have moved on by the time the click is handled. -1 while none is known.
    int32_t pressX = -1, pressY = -1;
    int32_t helpIndex, labelIndex, tooltipIndexValue;
    int32_t valueKey;
    LabelPainter labelPainter = nullptr;
    ChangeCallback onChange = nullptr;
    ValueGetter valueGetter = nullptr;
    void* owner = nullptr;
    std::vector<ControlRule> rules;
    int32_t pageGroup, pageValue;
    int32_t modifiers = modifierNone;
    WidgetHost host;
};
