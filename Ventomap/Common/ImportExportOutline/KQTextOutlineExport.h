#pragma once
// The document's text outline export (format code 10): the outline of
// every page, written with the text outline options. Answers 0 when the
// file was written, 1 when it was not (the previous file then stays).

#include <string>

class CKQOutlineExportDlgData;
class IKQOutlineDocument;

// The options' formatting switch is turned off: a text outline holds no
// formatting.
int KQExportTextOutline(IKQOutlineDocument& document, std::wstring const& path, CKQOutlineExportDlgData& options);
