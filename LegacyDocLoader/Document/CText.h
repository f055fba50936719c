#pragma once
// The rich text block of a shape or connector as the file gives it: its
// transform and block-format cells, the text cell, the character runs and
// the paragraphs, and the position frame. The block owns its runs and
// paragraphs.

#include <memory>
#include <vector>

#include "CHARACTER.h"
#include "CPos.h"
#include "CSheetItem_Str.h"
#include "PARAGRAF.h"
#include "TEXTTRANSFORM.h"
#include "TXTBLOCKFORMAT.h"

class CArch;
class CChangesList;

class CText {
public:
    CText();

    // Reads the text record with the document's format version.
    void Serialize(CArch* archive, int version);
    // Renumbers every run's font through the list (formula cells stay).
    void ChangeFontNumbers(CChangesList const* list);
    int GetTextLen() const { return m_text.GetData().GetLength(); }

    CPos m_pos;
    double m_extra[4] = {};
    CDPoint m_originOffset;
    CSheetItem_Str m_text;
    TEXTTRANSFORM m_transform;
    TXTBLOCKFORMAT m_block;
    std::vector<std::unique_ptr<CHARACTER>> m_runs;
    std::vector<std::unique_ptr<PARAGRAF>> m_paragraphs;

private:
    void ReadRuns(CArch& archive, int version);
    void ReadParagraphs(CArch& archive, int version);
};
