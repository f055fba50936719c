#pragma once
// The export wizard's window texts (its pages, buttons and the sheets it
// opens), registered by name at start-up. Labels carry their mnemonic
// ("_Next"); the kinds' own labels and tips are the wizard's.

#include <string>

class IQKStringManager;

enum class EExportWindowString {
    Title,
    Next,
    Cancel,
    Help,
    NoOptions,
    HtmlMap,
    HtmlOutline,
    HtmlZoom,
    HtmlPreviewBar,
    HtmlSymbols,
    HtmlTextNotes,
    HtmlTaskInfo,
    HtmlHyperlinks,
    HtmlFormatting,
    HtmlNumbering,
    HtmlAuthor,
    HtmlEmail,
    ImageSelected,
    ImageAll,
    ImageFolder,
    ImageBySize,
    ImageByZoom,
    ImagePreset,
    ImageWidth,
    ImageHeight,
    ImageLock,
    ImageZoom,
    ImageFormat,
    ImageCurrentPage,
    OutlineIndents,
    OutlineTab,
    OutlineBlank,
    OutlineHyperlinks,
    OutlineTextNotes,
    OutlineNumbering,
    RtfFormatting,
    CalendarLabel,
    CalendarOverwrite,
    AddCalendarTitle,
    AddCalendarName,
    AddCalendarAdd,
    IpodPictures,
    IpodTopics,
    IpodNotes,
    IpodLibrary,
    IpodFolder,
    IpodChoose,
    IpodFolderName,
    IpodSize,
    IpodJpeg,
    IpodPng,
    ChooseFolderTitle,
    SavePanelTitle,
    SavePanelAccept,
    ReplaceCompleted,
    Count,
};

void RegisterExportWindowStrings(IQKStringManager& strings);

// The text in the interface language; the English default before
// registration.
wchar_t const* ExportWindowString(EExportWindowString text);
// The same as UTF-8, as the toolkit takes it.
std::string ExportWindowText(EExportWindowString text);
