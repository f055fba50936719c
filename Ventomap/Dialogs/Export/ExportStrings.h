#pragma once
// The export wizard's and the picture options' interface texts, registered
// by name at start-up: the toolbar's tool tips and its picture label, the
// size presets and the two titles of the show check box.

#include <string>

class IQKStringManager;

enum class EExportString {
    HintMSProject,
    HintPowerPoint,
    HintHTML,
    HintImage,
    HintText,
    HintRTF,
    HintOPML,
    HintPDF,
    HintICal,
    HintIPod,
    ImageLabel,
    PresetScreen,
    PresetCustom,
    Preset320x240,
    Preset640x480,
    Preset800x600,
    Preset1024x768,
    Preset2000x1500,
    ShowImageAfterExport,
    OpenFolderAfterExport,
    Count,
};

void RegisterExportStrings(IQKStringManager& strings);

// The text in the interface language; the English default before
// registration.
const wchar_t* ExportString(EExportString text);
