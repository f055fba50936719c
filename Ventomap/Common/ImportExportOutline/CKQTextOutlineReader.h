#pragma once
// Reads the lines of a text outline as records. A topic's level comes from
// its indentation (the character, tab or blank, that the first indented
// line begins with) or, in the numbered type without indentation, from the
// length of its outline number. Lines at level 0 after a topic continue its
// title; ">>Note:" and ">>Link:" lines after it give its note and link;
// ">>New Map" starts a page.
//
// In the numbered type a line's own number leaves its title. Numbered
// levels are depths when a page's first topic line has no number (a
// central topic above numbered topics), else one less (every line
// numbered, the central topic "1").

#include <optional>
#include <string>
#include <vector>

#include "CZVOutlineRecord.h"

class CKQTextOutlineReader {
public:
    enum EOutlineType { eIndented = 0, eNumbered = 1 };

    CKQTextOutlineReader(std::vector<std::wstring> lines, int outlineType);

    // The next record; false at the end of the lines.
    bool ReadRecord(CZVOutlineRecord& record);

private:
    enum ELineType { eText = 1, eNote = 2, eNewMap = 3, eLink = 4 };
    struct Line {
        ELineType type = eText;
        std::wstring whole;
        // Text lines only: the level as the line shows it, the text after
        // the indentation and the line's own number.
        int level = 0;
        bool numbered = false;
        std::wstring text;
    };

    bool Next(Line& line);
    void PutBack(Line line) { m_putBack = std::move(line); }
    Line Measure(std::wstring whole);
    static ELineType TypeOf(std::wstring const& line);
    int RecordLevel(Line const& line) const;
    void ReadContinuation(std::wstring& text, wchar_t const* separator);
    void ReadNotesAndLinks(CZVOutlineRecord& record);

    std::vector<std::wstring> m_lines;
    std::size_t m_nextLine = 0;
    std::optional<Line> m_putBack;
    int m_outlineType;
    wchar_t m_indentSymbol = 0;
    // The depth of the last numbered line: a number goes at most one level
    // deeper than the one before it.
    int m_numberDepth = 0;
    bool m_pageHasTopic = false;
    int m_pageLevelOffset = 0;
};
