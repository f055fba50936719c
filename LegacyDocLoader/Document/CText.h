#pragma once
// The rich text block of a shape or connector as the file gives it: its
// transform and block-format cells, the text cell, the character runs and
// the paragraphs, and the position frame. The block owns its runs and
// paragraphs.

#include <cstdint>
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

    // Run and paragraph i; an index out of range means 0, null only for an
    // empty list.
    CHARACTER* GetCharacter(int index) const;
    PARAGRAF* GetParagraf(int index) const;
    int GetCharFont(int index) const;
    int GetCharSize(int index) const;
    int GetCharColor(int index) const;
    int GetHAlignment(int index) const;
    // Smallest and largest run size, 0 without runs.
    int GetMinCharSize() const;
    int GetMaxCharSize() const;

    // Sets the text (its formula cleared); run 0 takes the format when
    // given and, with paragraph 0, ends at the text's end.
    void EasySetText(CString const& text, CHARACTER const* format);
    bool ChangeCharacterIndex(int run, int end);
    // Every run's colour, every paragraph's alignment, except formula cells.
    void SetTextColor(int colour);
    void SetTextHAlign(std::uint8_t alignment);
    void ZeroDefParams();
    // Merge runs (paragraphs, never the last) equal to their predecessor,
    // then drop an empty first run; true when anything went.
    bool RemoveSameCharItems();
    bool RemoveSameParaItems();
    // The run (paragraph) holding `from`, and in *last the last one a range
    // up to `to` touches; -1 when to < from.
    int GetIndexOfRangedCharItem(int from, int to, int* last) const;
    int GetIndexOfRangedParaItem(int from, int to, int* last) const;

    // Mirrors a block point by the frame's flips.
    void DoFlip(CDPoint* point) const;
    static double GetKoef(unsigned long dpi);
    unsigned long GetTextOutlineWidth(unsigned long dpi) const;
    unsigned long GetTextOutlineHeight(unsigned long dpi) const;

    CPos m_pos;
    double m_extra[4] = {};
    CDPoint m_originOffset;
    CDPoint m_frameMin;  // the laid-out frame, for the outline size
    CDPoint m_frameMax;
    CSheetItem_Str m_text;
    TEXTTRANSFORM m_transform;
    TXTBLOCKFORMAT m_block;
    std::vector<std::unique_ptr<CHARACTER>> m_runs;
    std::vector<std::unique_ptr<PARAGRAF>> m_paragraphs;

private:
    void ReadRuns(CArch& archive, int version);
    void ReadParagraphs(CArch& archive, int version);
};
