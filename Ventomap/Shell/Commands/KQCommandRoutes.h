#pragma once
// How each row of the command table is enabled and where it goes: its
// road (the application, the main window's controller, the page shown in
// it, or the text being edited), the rule that enables it and, for the
// main window, the message and its argument. Rows without a route (none
// of the table's should lack one) go to the application and are always
// enabled.

#include <cstdint>
#include <span>

#include "KQCommandFacts.h"

enum class EKQCommandRoad : std::uint8_t {
    Application,
    Window,
    Page,
    Text,
};

// How the rule reads the facts. Required and forbidden facts are tested
// by every kind but Always and the kinds that name their facts.
enum class EKQRuleKind : std::uint8_t {
    Always,
    Document,
    // A page is shown and the facts hold; disabled without a page.
    Page,
    // With a page, the facts; without one, whether a document is open.
    PageElseDocument,
    // A map window is main and the facts hold.
    Window,
    WindowElseDocument,
    // A document, a page and an open editor.
    EditorText,
    // The facts alone (undo, redo, revert, the clipart browser).
    Facts,
    // With a page: an open editor or the facts.
    PageEditorOr,
    // A map window not in brainstorm mode; a document without a window.
    PageNavigator,
    // The page command's own answer (KQPageCommands).
    PageRow,
    // With a page: an open editor, else the page command's own answer.
    EditorOrPageRow,
};

// The main window controller's messages.
enum class EKQWindowMessage : std::uint8_t {
    None,
    PrintByType,
    Export,
    Brainstorm,
    FinishBrainstorm,
    EditText,
    Spelling,
    CheckSpelling,
    InspectorFormat,
    InspectorFillLine,
    InspectorLink,
    InspectorTaskInfo,
    ShowNotes,
    ThemeLoad,
    ThemeSave,
    ViewTheme,
    PageAdd,
    PageRename,
    PageDelete,
    PageMoveLeft,
    PageMoveRight,
    PageNext,
    PagePrevious,
    InsertCallout,
    InsertFloating,
    InsertFloatingFromPopup,
    InsertPicture,
    InsertPictureFromPopup,
    Relationship,
    InsertTopic,
    InsertSubtopic,
    InsertTopicFromPopup,
    Freehand,
    Select,
    Line,
    Spline,
    Rectangle,
    Ellipse,
    Inspector,
    SetViewMode,
    TogglePageView,
    Clipart,
    Notes,
    ScrollHand,
    ZoomIn,
    ZoomOut,
    ZoomBox,
    ZoomFitToMap,
    ZoomFitToSelection,
    ZoomLast,
    SetToolbarVisible,
    CustomizeToolbar,
    Minimize,
    ZoomWindow,
    BringAllToFront,
    // A page command the window follows up (the arrangement's zoom, the
    // pop-up item's remembered command); the argument is the command's ID.
    ArrangeMap,
    OrderTopics,
    Count,
};

// The argument a window message carries.
enum class EKQArgument : std::uint8_t {
    None,      // no sender: 0
    Item,      // the item that sent it: the command's ID
    Constant,  // the route's number
    // The negation of whether the toolbar shows.
    ToolbarHidden,
};

struct SKQCommandRoute {
    int id;
    EKQCommandRoad road;
    EKQRuleKind rule;
    std::uint64_t required;
    std::uint64_t forbidden;
    EKQWindowMessage message;
    EKQArgument argument;
    int constant;
    // Stays enabled while a sheet is attached to the main window.
    bool keepWithSheet;
};

constexpr std::uint64_t KQFactBit(EKQFact fact)
{
    return std::uint64_t{1} << static_cast<int>(fact);
}

std::span<SKQCommandRoute const> KQCommandRoutes();
// The route of the ID, or null.
SKQCommandRoute const* FindKQCommandRoute(int id);
// The route of the Map Theme items (tags 45000 upward): a window message
// with the tag as its argument.
SKQCommandRoute const& KQThemeItemRoute();
