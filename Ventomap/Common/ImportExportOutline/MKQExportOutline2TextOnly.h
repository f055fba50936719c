#pragma once
// The text outline file: FF FE, then one 16-bit little-endian unit per
// UTF-16 unit of the lines. The file is written beside the target and
// replaces it only when complete, so a failed export leaves the previous
// file in place.

#include <memory>
#include <string>

#include "CKQExportOutline.h"

class CQKSafeFileSave;

class MKQExportOutline2TextOnly : public CKQExportOutline {
public:
    MKQExportOutline2TextOnly();
    ~MKQExportOutline2TextOnly() override;

    // The bytes of the text as written (without the byte-order mark): a
    // character beyond U+FFFF as its surrogate pair, a value beyond
    // U+10FFFF as U+FFFD.
    static std::string EncodeUnits(std::wstring const& text);

protected:
    bool Write(std::wstring const& line) override;
    bool Open(std::wstring const& path) override;
    bool Close() override;
    std::wstring NewLine() const override { return L"\n"; }

private:
    bool Flush();

    std::unique_ptr<CQKSafeFileSave> m_file;
    std::string m_pending;
    bool m_failed = false;
};
