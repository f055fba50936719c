/*
 * Names each window and alert text by an enum value, which callers pass to WindowString to get the
 * text. The values are also row numbers in the table of WindowStrings.cpp, so the two lists must
 * change together.
 */
#pragma once
// The texts of the application's windows and alerts, registered by name
// at start-up.

#include <string>

class IQKStringManager;

enum class EWindowString {
    AppTitle,
    Untitled,
    ButtonOK,
    ButtonYes,
    ButtonSave,
    ButtonCancel,
    ButtonDontSave,
    ButtonNo,
    CantOpen,
    FileMissing,
    NameNotUtf8,
    SaveQuestion,
    SaveQuestionDetail,
    NoDisplay,
    CantSave,
    RevertQuestion,
    RevertDetail,
    ButtonRevert,
    CantRevert,
    OpenTitle,
    SaveAsTitle,
    SaveAsTemplateTitle,
    BrowseTemplatesTitle,
    ButtonOpen,
    MapFiles,
    TemplateFiles,
    ReplaceQuestion,
    ReplaceDetail,
    ButtonReplace,
    ZoomFitToMap,
    ZoomFitToSelection,
    ThemeLoadTitle,
    ThemeSaveTitle,
    ThemeFiles,
    CantSaveTheme,
    CustomizeTitle,
    CustomizeShown,
    CustomizeOffered,
    CustomizeDefaultSet,
    CustomizeDone,
    GapSeparator,
    GapSpace,
    GapFlexibleSpace,
    CantLoadTheme,
    ThemeWriteFailed,
    InsertPictureTitle,
    PictureFiles,
    // Gives the number of texts, as it follows the last one; the table takes its size from it, so
    // new values go before it.
    Count,
};

void RegisterWindowStrings(IQKStringManager& strings);
const wchar_t* WindowString(EWindowString text);
// The text with "%s" replaced by the argument.
std::wstring WindowString(EWindowString text, std::wstring const& argument);
