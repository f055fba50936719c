/*
 * Holds the toolbar's constant tables and answers look-ups in them. The menu arrays come first
 * because the item table's spans point into them; the default and allowed lists name the same
 * items by identifier. Look-ups return pointers or spans into static storage, so callers own
 * nothing and may keep them. Labels, tips and titles go through one shared handles object:
 * RegisterToolbarStrings files them under their keys, and ToolbarText later asks that object by
 * key.
 */
#include "KQToolbarItems.h"

#include <algorithm>
#include <array>

#include "KQStringHandles.h"

namespace kq_toolbar_items {

using E = SKQToolbarMenuEntry;
using M = EKQToolbarMenu;

// Within one menu the image names must differ, since FindKQToolbarEntry returns the first match;
// this holds for the arrays below too. An entry added to one of them is found and has its title
// registered without further edits, as both walk the item's span.
constexpr E kInsert[] = {
    {"TBI_Insert_Topic", "MKQ_INSERT_TOPIC", L"Topic", "app.add-topic"},
    {"TBI_Insert_Subtopic", "MKQ_INSERT_SUBTOPIC", L"Subtopic", "app.add-subtopic"},
    {"TBI_Insert_Callout", "MKQ_INSERT_CALLOUT", L"Callout Topic", "app.insert-callout"},
    {"TBI_Insert_Floating", "MKQ_INSERT_FLOATINGTOPIC", L"Floating Topic", "app.insert-floating"},
};
constexpr E kShapes[] = {
    {"TBI_Shapes_Rectangle", "MKQ_SHAPES_RECTANGLE", L"Rectangle", "app.tool-rectangle"},
    {"TBI_Shapes_Ellipse", "MKQ_SHAPES_ELLIPSE", L"Ellipse", "app.tool-ellipse"},
    {"TBI_Shapes_Line", "MKQ_SHAPES_LINE", L"Line", "app.tool-line"},
    {"TBI_Shapes_Spline", "MKQ_SHAPES_SPLINE", L"Spline", "app.tool-spline"},
};
// The zoom box is not an entry here but an item of its own in kItems, so looking up TBI_Zoom_Box
// under TBI_Zoom gives null.
constexpr E kZoom[] = {
    {"TBI_Zoom_In", "MKQ_ZOOM_IN", L"Zoom In", "app.zoom-in"},
    {"TBI_Zoom_Out", "MKQ_ZOOM_OUT", L"Zoom Out", "app.zoom-out"},
    {"TBI_Zoom_Last", "MKQ_ZOOM_LAST", L"Last Zoom", "app.zoom-last"},
    {"TBI_Zoom_FitMap", "MKQ_ZOOM_FIT_TO_MAP", L"Fit to Map", "app.zoom-fit-map"},
    {"TBI_Zoom_FitSel", "MKQ_ZOOM_FIT_TO_SELECTION", L"Fit to Selection", "app.zoom-fit-selection"},
};
constexpr E kArrange[] = {
    {"TBI_Arrange_Radial", "MKQ_ARRANGE_RADIAL", L"Arrange Radial", "app.arrange-radial"},
    {"TBI_Arrange_Left", "MKQ_ARRANGE_LEFT", L"Arrange Left", "app.arrange-left"},
    {"TBI_Arrange_Right", "MKQ_ARRANGE_RIGHT", L"Arrange Right", "app.arrange-right"},
    {"TBI_Arrange_Top", "MKQ_ARRANGE_TOP", L"Arrange Top", "app.arrange-top"},
    {"TBI_Arrange_Bottom", "MKQ_ARRANGE_BOTTOM", L"Arrange Bottom", "app.arrange-bottom"},
};
constexpr E kOrdering[] = {
    {"TBI_Ordering_CW_Top", "MKQ_ORDERING_CW_TOP", L"Clockwise from Top", "app.order-cw-top"},
    {"TBI_Ordering_CW_Hrz3", "MKQ_ORDERING_CW_HRZ3", L"Clockwise from Horizontal (3 o'clock)", "app.order-cw-three"},
    {"TBI_Ordering_ACW_Top", "MKQ_ORDERING_ACW_TOP", L"Anticlockwise from Top", "app.order-acw-top"},
    {"TBI_Ordering_ACW_Hrz9", "MKQ_ORDERING_ACW_HRZ9", L"Anticlockwise from Horizontal (9 o'clock)",
     "app.order-acw-nine"},
    {"TBI_Ordering_DownBS_R", "MKQ_ORDERING_DOWNBS_R", L"Down Both Sides - Right First", "app.order-down-right"},
    {"TBI_Ordering_DownBS_L", "MKQ_ORDERING_DOWNBS_L", L"Down Both Sides - Left First", "app.order-down-left"},
};
// The three targets of a colour (the colour menu itself comes later).
constexpr E kColor[] = {
    {"color_line", "MKQ_COLOR_LINE", L"Use for line", "win.color-line"},
    {"color_shape", "MKQ_COLOR_SHAPE", L"Use for shape", "win.color-shape"},
    {"color_text", "MKQ_COLOR_TEXT", L"Use for text", "win.color-text"},
};

// Shortens the rows of items without a menu: the entries stay empty and the picture null. An item
// that opens a menu or names another picture is written out in full instead, as TBI_Inspector is.
constexpr SKQToolbarItem Plain(char const* id, char const* labelKey, wchar_t const* label, char const* tipKey,
                               wchar_t const* tip, char const* action)
{
    return {id, labelKey, label, tipKey, tip, action, M::None, {}};
}

// The order here is also the order of the allowed list after its gaps. Identifiers must be unique,
// because the look-up stops at the first match, and they are what a stored arrangement holds:
// after a rename, parsing drops the old name. Rows with M::Own pass their array as the entries;
// the Levels and Themes rows leave the span empty, so an entry look-up on them gives null.
constexpr SKQToolbarItem kItems[] = {
    {"TBI_Insert", "MKQ_MAIN_TOOLBAR_INSERT", L"Insert", "MKQ_TOOLBAR_HINT_INSERT",
     L"Choose the topic to add to your map", "", M::Own, kInsert},
    {"TBI_Shapes", "MKQ_MAIN_TOOLBAR_SHAPES", L"Shapes", "MKQ_TOOLBAR_HINT_SHAPES", L"Choose a drawing tool", "",
     M::Own, kShapes},
    {"TBI_Zoom", "MKQ_MAIN_TOOLBAR_ZOOM", L"Zoom", "MKQ_TOOLBAR_HINT_ZOOM", L"Choose the zoom factor of your map", "",
     M::Own, kZoom},
    {"TBI_Arrange", "MKQ_MAIN_TOOLBAR_ARRANGE", L"Arrange", "MKQ_TOOLBAR_HINT_ARRANGE",
     L"Choose the way of arrange the topics", "", M::Own, kArrange},
    {"TBI_Ordering", "MKQ_MAIN_TOOLBAR_ORDERING", L"Ordering", "MKQ_TOOLBAR_HINT_ORDERING",
     L"Choose the way of ordering topics", "", M::Own, kOrdering},
    {"TBI_Levels", "MKQ_MAIN_TOOLBAR_LEVELS", L"Levels", "MKQ_TOOLBAR_HINT_LEVELS",
     L"Choose to show or hide topic levels", "", M::Levels, {}},
    {"TBI_Map_Theme", "MKQ_MAIN_TOOLBAR_MAPTHEME", L"Map Theme", "MKQ_TOOLBAR_HINT_MAP_THEME",
     L"Choose the theme for your map", "win.next-theme", M::Themes, {}},
    {"TBI_Color", "MKQ_MAIN_TOOLBAR_COLOR", L"Color", "MKQ_TOOLBAR_HINT_COLOR",
     L"Choose to change the color for objects", "", M::Own, kColor},
    Plain("TBI_ViewClipart", "MKQ_MAIN_TOOLBAR_CLIPART", L"Clipart", "MKQ_TOOLBAR_HINT_VIEW_CLIPART",
          L"Show or hide the Clipart window", "win.toggle-clipart"),
    Plain("TBI_ViewOutline", "MKQ_MAIN_TOOLBAR_OUTLINE", L"Outline", "MKQ_TOOLBAR_HINT_VIEW_OUTLINE",
          L"Show or hide the outline view of the map", "win.toggle-outline"),
    Plain("TBI_Brainstorm", "MKQ_MAIN_TOOLBAR_BRAINSTORM", L"Brainstorm", "MKQ_TOOLBAR_HINT_BRAINSTORM",
          L"Switch to Brainstorming mode", "app.brainstorm"),
    Plain("TBI_Freehand", "MKQ_MAIN_TOOLBAR_FREEHAND", L"Freehand", "MKQ_TOOLBAR_HINT_FREEHAND",
          L"Draw the topic in the Freehand mode", "app.freehand-topic"),
    Plain("TBI_Zoom_Box", "MKQ_MAIN_TOOLBAR_ZOOMBOX", L"Zoom Box", "MKQ_TOOLBAR_HINT_ZOOM_BOX",
          L"Enlarge or diminish the view of the selected area on the map", "app.zoom-box"),
    Plain("TBI_Scroll_Hand_Tool", "MKQ_MAIN_TOOLBAR_SCROLLHAND", L"Scroll Hand", "MKQ_TOOLBAR_HINT_SCROLL_HAND",
          L"Switch to the Scroll Hand mode that allows grab and move the page with the mouse", "app.scroll-hand"),
    Plain("TBI_Notes", "MKQ_MAIN_TOOLBAR_NOTES", L"Notes", "MKQ_TOOLBAR_HINT_NOTES", L"Add note to the selected topic",
          "app.show-note"),
    Plain("TBI_Relationship", "MKQ_MAIN_TOOLBAR_RELATIONSHIP", L"Relationship", "MKQ_TOOLBAR_HINT_RELATIONSHIP",
          L"Connect two topics with a relationship", "app.insert-relationship"),
    Plain("TBI_Select", "MKQ_MAIN_TOOLBAR_SELECT", L"Select", "MKQ_TOOLBAR_HINT_SELECT", L"Switch to the Select mode",
          "app.tool-select"),
    {"TBI_Inspector", "MKQ_MAIN_TOOLBAR_INSPECTOR", L"Inspector", "MKQ_TOOLBAR_HINT_INSPECTOR",
     L"Show or hide the Inspector window", "app.show-inspector", M::None, {}, "TBI_SettingsSheet"},
    Plain("TBI_Font", "MKQ_MAIN_TOOLBAR_FONT", L"Font", "MKQ_TOOLBAR_HINT_FONT", L"Show or hide the Font panel",
          "win.font-panel"),
    Plain("TBI_AutoNum", "MKQ_MAIN_TOOLBAR_AUTONUMERATION", L"Auto Numeration", "MKQ_TOOLBAR_HINT_AUTONUM",
          L"Add numeration to topics", "app.auto-numbering"),
    Plain("TBI_Hyperlink", "MKQ_MAIN_TOOLBAR_HYPERLINK", L"Hyperlink", "MKQ_TOOLBAR_HINT_HYPERLINK",
          L"Assign the hyperlink to the selected topic", "app.insert-hyperlink"),
    Plain("TBI_Sort", "MKQ_MAIN_TOOLBAR_SORTTOPICS", L"Sort Topics", "MKQ_TOOLBAR_HINT_SORT",
          L"Show or hide the Sort Topics window", "app.sort-topics"),
    Plain("TBI_FormatTopic", "MKQ_MAIN_TOOLBAR_FORMATTOPICS", L"Format Topics", "MKQ_TOOLBAR_HINT_FORMAT_TOPIC",
          L"Show or hide the Format Topic Inspector", "app.format-topics"),
    Plain("TBI_Spellcheck", "MKQ_MAIN_TOOLBAR_SPELLCHECK", L"Spell Check", "MKQ_TOOLBAR_HINT_SPELLCHECK",
          L"Check the spelling in your document", "app.spelling"),
    Plain("TBI_Find", "MKQ_MAIN_TOOLBAR_FINDREPLACE", L"Find & Replace", "MKQ_TOOLBAR_HINT_FIND",
          L"Show or hide the Find & Replace window", "app.find"),
    Plain("TBI_Customize", "MKQ_MAIN_TOOLBAR_CUSTOMIZE", L"Customize", "MKQ_TOOLBAR_HINT_CUSTOMSIZE",
          L"Add or remove buttons in the toolbar", "app.customize-toolbar"),
    Plain("TBI_Print", "MKQ_MAIN_TOOLBAR_PRINT", L"Print", "MKQ_TOOLBAR_HINT_PRINT",
          L"Print all or part of the document", "win.print-focused"),
};

// Each name must be a gap or an identifier from kItems. KQToolbarConfig::Reset copies the list
// unchecked, so a misspelt name would sit in a fresh arrangement and vanish once that was stored
// and parsed again. The flexible space stands here four times, the fifteen items once each.
constexpr std::string_view kDefaults[] = {
    "TBI_ViewClipart", "TBI_ViewOutline",   kq_toolbar::kFlexibleSpace, "TBI_Insert",    "TBI_Notes",
    "TBI_Hyperlink",   kq_toolbar::kFlexibleSpace, "TBI_Arrange",       "TBI_Sort",      "TBI_Levels",
    kq_toolbar::kFlexibleSpace, "TBI_Brainstorm", "TBI_Map_Theme",   "TBI_Zoom",      "TBI_Zoom_Box",
    kq_toolbar::kFlexibleSpace, "TBI_Inspector", "TBI_Color",         "TBI_Font",
};

// Derives the allowed list from kItems at compile time, so a new row there widens the array and is
// accepted by KQToolbarConfig::Add without another edit.
constexpr auto Allowed()
{
    // The 3 counts the gaps. A further gap changes this size, the assignments and the offset in
    // the loop together, and IsGap as well.
    std::array<std::string_view, std::size(kItems) + 3> allowed{};
    allowed[0] = kq_toolbar::kSeparator;
    allowed[1] = kq_toolbar::kSpace;
    allowed[2] = kq_toolbar::kFlexibleSpace;
    // Items follow the gaps: TBI_Insert, at 0 in kItems, lands at 3 and TBI_Shapes at 4.
    for (std::size_t i = 0; i < std::size(kItems); ++i)
        allowed[i + 3] = kItems[i].identifier;
    return allowed;
}

// A static object, so that the span KQToolbarAllowedItems returns stays valid; one over a local
// result of Allowed() would dangle.
constexpr auto kAllowed = Allowed();

KQStringHandles& Handles()
{
    // Built on first use and then shared, so ToolbarText asks the same object that
    // RegisterToolbarStrings filled, whatever the order in which statics of other source files are
    // constructed.
    static KQStringHandles handles;
    return handles;
}

}  // namespace kq_toolbar_items

bool kq_toolbar::IsGap(std::string_view identifier)
{
    return identifier == kSeparator || identifier == kSpace || identifier == kFlexibleSpace;
}

std::span<SKQToolbarItem const> KQToolbarItems()
{
    return kq_toolbar_items::kItems;
}

SKQToolbarItem const* FindKQToolbarItem(std::string_view identifier)
{
    // The string_view on the left makes this compare characters, not pointers, so an identifier
    // read from the preferences matches too.
    for (SKQToolbarItem const& item : kq_toolbar_items::kItems)
        if (identifier == item.identifier)
            return &item;
    return nullptr;
}

// Finds the item first and then searches its entries alone. TBI_Zoom with TBI_Zoom_FitMap gives
// the entry whose action is app.zoom-fit-map; an unknown item, a gap or an item without entries
// gives null.
SKQToolbarMenuEntry const* FindKQToolbarEntry(std::string_view identifier, std::string_view image)
{
    SKQToolbarItem const* item = FindKQToolbarItem(identifier);
    if (item == nullptr)
        return nullptr;
    for (SKQToolbarMenuEntry const& entry : item->entries)
        if (image == entry.image)
            return &entry;
    return nullptr;
}

std::span<std::string_view const> KQToolbarDefaultItems()
{
    return kq_toolbar_items::kDefaults;
}

std::span<std::string_view const> KQToolbarAllowedItems()
{
    return kq_toolbar_items::kAllowed;
}

// Walks the whole table, not just the default set, so an item the user adds later has its texts
// registered as well. For an item without entries only the label and the tip are filed.
void RegisterToolbarStrings(IQKStringManager& strings)
{
    KQStringHandles& handles = kq_toolbar_items::Handles();
    for (SKQToolbarItem const& item : kq_toolbar_items::kItems) {
        handles.Register(strings, item.labelKey, item.label);
        handles.Register(strings, item.tipKey, item.tip);
        for (SKQToolbarMenuEntry const& entry : item.entries)
            handles.Register(strings, entry.titleKey, entry.title);
    }
}

wchar_t const* ToolbarText(char const* key, wchar_t const* text)
{
    return kq_toolbar_items::Handles().Translated(key, text);
}
