#pragma once
// Dialog 14: the RTF outline's options, the same kind as the text
// outline's under an ID of its own. The document readies them each time
// the export wizard opens (RTF presence on, indents off).

#include "CKQOutlineExportDlgController.h"

class CKQOutlineRTFExportDlgController : public CKQOutlineExportDlgController {
public:
    static constexpr int kDialogID = 14;
};
