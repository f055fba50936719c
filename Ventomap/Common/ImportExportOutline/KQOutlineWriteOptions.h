#pragma once
// How a text outline is written: the unit a level is indented by (empty,
// a tab or a blank) and which parts of a topic go in.

#include <string>

class CKQOutlineExportDlgData;

struct KQOutlineWriteOptions {
    std::wstring indentUnit;
    bool notes = false;
    bool links = false;
    bool numbering = false;

    // As the outline export options ask.
    static KQOutlineWriteOptions FromDialogData(CKQOutlineExportDlgData const& data);
};
