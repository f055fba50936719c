#pragma once
// The texts of the shared palettes and of the spelling panel, registered
// by name at start-up.

class IQKStringManager;

enum class EPanelString {
    InspectorTitle,
    ToolsTitle,
    NotesTitle,
    SpellingTitle,
    SpellingGuesses,
    SpellingChange,
    SpellingIgnore,
    SpellingFindNext,
    SpellingClose,
    NotesNoTopic,
    NotesDiffer,
    Count,
};

void RegisterPanelStrings(IQKStringManager& strings);
const wchar_t* PanelString(EPanelString text);
