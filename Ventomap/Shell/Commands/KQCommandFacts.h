#pragma once
// What the menus' enabling, check marks and show/hide titles depend on,
// gathered once after a change (document, page, selection, editor,
// window) rather than asked of the page for every row: a validation pass
// over the whole table is then a walk over a few words.

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <utility>
#include <vector>

enum class EKQFact : int {
    // The main window's state.
    Document,
    Sheet,
    MapWindow,
    Page,
    Editor,
    // Resolved already for the editor or the document.
    CanUndo,
    CanRedo,
    FindText,
    TextSelection,
    Revertable,
    ClipartActive,
    // The page's selection.
    CanDelete,
    DetachObjects,
    SelectionNotEmpty,     // a topic or object other than nothing
    TopicSelected,         // OnUpdateNonSelection(false)
    TopicFormat,
    HasSelectedTopics,
    HasTextNotes,
    HasTaskInfo,
    MainTopicSelected,
    CanCopy,
    CanCut,
    CanPaste,
    CanApplyPreset,
    HasHyperlink,
    // The window's.
    CanRenamePage,
    CanDeletePage,
    CanMovePageLeft,
    CanMovePageRight,
    CanSelectNextPage,
    CanSelectPreviousPage,
    Brainstorm,
    LastZoom,
    RelationSelected,
    // Shown or hidden: the show/hide items' titles.
    ToolbarVisible,
    PageNavigatorVisible,
    ClipartShown,
    OutlineShown,
    NotesVisible,
    InspectorVisible,
    ToolsVisible,
    FontPanelVisible,
    Count,
};

struct SKQCommandFacts {
    std::bitset<static_cast<int>(EKQFact::Count)> bits;
    // The page commands' own answers (KQPageCommands), by command ID,
    // sorted by ID; enabled and checked.
    struct SPageRow {
        int id;
        bool enabled;
        bool checked;
    };
    std::vector<SPageRow> pageRows;

    bool Has(EKQFact fact) const { return bits.test(static_cast<int>(fact)); }
    void Set(EKQFact fact, bool on = true) { bits.set(static_cast<int>(fact), on); }
    SPageRow const* FindPageRow(int id) const
    {
        auto const found = std::lower_bound(pageRows.begin(), pageRows.end(), id,
                                            [](SPageRow const& row, int key) { return row.id < key; });
        return found != pageRows.end() && found->id == id ? &*found : nullptr;
    }
};
