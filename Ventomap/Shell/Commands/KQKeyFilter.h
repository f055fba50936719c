#pragma once
// What the application does with a key press before the focused widget
// and the menus' accelerators see it, decided without the toolkit: the
// start-up window's Ctrl+Q and Escape, Escape in a document window (the
// tool goes back to selecting, unless a rubber band is being dragged,
// then an open edit is cancelled), the clipboard keys in a dialog's text
// field, and the menu keys that are plain keys (Return, Shift+Return,
// Delete), which run their command only where no text field or editor
// would take the key.

namespace kq_key {
// Mac virtual key codes (HostInput's table).
constexpr int kX = 7;
constexpr int kC = 8;
constexpr int kV = 9;
constexpr int kQ = 12;
constexpr int kReturn = 36;
constexpr int kEscape = 53;
constexpr int kDelete = 51;
constexpr int kForwardDelete = 117;
// The framework's modifier bits.
constexpr unsigned kShift = 1;
constexpr unsigned kControl = 2;
constexpr unsigned kOption = 4;
constexpr unsigned kCommand = 8;
}  // namespace kq_key

enum class EKQKeyWindow {
    Startup,
    Document,
    // Any other window of ours: dialogs, panels, palettes.
    Dialog,
};

struct SKQKeyContext {
    EKQKeyWindow window = EKQKeyWindow::Document;
    // A text field (or text view) has the keyboard focus.
    bool textFieldFocus = false;
    // An in-place editor is open on the map or the outline.
    bool editorActive = false;
    // The map is dragging a rubber band.
    bool rubberBand = false;
    // The key-down came from the map itself ending a drag (not the user).
    bool synthetic = false;
};

enum class EKQKeyAction {
    // Nothing of ours: the widget and the accelerators go on.
    PassOn,
    Quit,
    CloseWindow,
    // The tool back to selecting, then an open edit cancelled.
    ResetToolAndCancelEdit,
    // Only the edit cancelled (a rubber band keeps its state).
    CancelEdit,
    FieldCut,
    FieldCopy,
    FieldPaste,
    // The command of the key's menu row (a plain key the menus only show).
    RunCommand,
};

struct SKQKeyDecision {
    EKQKeyAction action = EKQKeyAction::PassOn;
    // The key goes no further.
    bool consumed = false;
    // For RunCommand.
    int command = 0;
};

SKQKeyDecision DecideKQKey(int keyCode, unsigned modifiers, SKQKeyContext const& context);
