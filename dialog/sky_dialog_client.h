// The client of the main dialog and the preset browser: the render context whose live block
// the controls edit, and the services the dialog and its widgets registered with it. Every
// callback of the dialogs' tables gets this record as its owner.
#pragma once

#include <cstdint>

#include "dialog/preset_browser.h"
#include "render/render_context.h"
#include "widgets/member_reference.h"

// The dialog's SelectPage, SetControlState and RefreshAll (the browser keeps no RefreshAll).
struct DialogLink {
    void* dialog = nullptr;
    MemberReference selectPage{};
    MemberReference setControlState{};
    MemberReference refreshAll{};
};

// A text panel's SetTextFromList and SetText.
struct TextLink {
    void* panel = nullptr;
    MemberReference setTextFromList{};
    MemberReference setText{};
};

// The preview pane's ShowPreviewRect and RefreshPreview.
struct PreviewLink {
    void* pane = nullptr;
    MemberReference showPreviewRect{};
    MemberReference refreshPreview{};
};

struct SkyDialogClient {
    RenderContext* context = nullptr;  // context->params is the live block
    DialogLink dialogLink;
    TextLink statusText;
    PreviewLink previewLink;
    PresetBrowser browser;  // the preset browser's state; its banks are open only while it runs
};

// Calls through the registrations; each does nothing while its registration is missing.
inline void refreshPreview(SkyDialogClient& client) {
    callMember(client.previewLink.pane, client.previewLink.refreshPreview);
}
inline void setStatusText(SkyDialogClient& client, const char* text) {
    callMember(client.statusText.panel, client.statusText.setText, text);
}
inline void selectPage(SkyDialogClient& client, int32_t groupId, int32_t page) {
    callMember(client.dialogLink.dialog, client.dialogLink.selectPage, groupId, page);
}
inline void setControlState(SkyDialogClient& client, int32_t controlId, int32_t op, int32_t value) {
    callMember(client.dialogLink.dialog, client.dialogLink.setControlState, controlId, op, value);
}
inline void refreshAll(SkyDialogClient& client) {
    callMember(client.dialogLink.dialog, client.dialogLink.refreshAll);
}
