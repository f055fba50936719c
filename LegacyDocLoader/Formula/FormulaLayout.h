#pragma once
// The structure of a prepared formula text, found in one pass so that the
// compiler never scans a part of the text again for each level: the pairs
// of parentheses and of double quotes, the operators and argument
// separators of each parenthesised group at that group's own level, and
// the text literals whose parentheses would mislead the search for a
// call's closing parenthesis (which does not skip literals).
//
// A text whose parentheses do not pair outside literals, or whose last
// literal is not closed, has no layout: it fails to compile.

#include <cstdint>
#include <string_view>
#include <vector>

class FormulaLayout {
public:
    // An operator at its group's level: one of + - * / or a comparison.
    struct Op {
        std::int32_t pos;
        char symbol;              // '+', '-', '*', '/', or 'c' for a comparison
        std::uint8_t comparison;  // tagSTACK_ITEM::Comparison
        std::uint8_t length;      // 2 for >=, <= and !=
        std::int32_t previousAdditive;  // index of the last + or - before this one, or -1
    };
    struct Group {
        std::vector<Op> ops;
        // The positions where the arguments of a call split: the
        // semicolons of this level, also those inside a literal of this
        // level that stand outside the literal's own parentheses.
        std::vector<std::int32_t> separators;
    };

    // False when the parentheses or quotes do not pair.
    bool Analyse(std::string_view text);

    std::string_view Text() const { return m_text; }
    // The closing partner of an opening "(" or double quote, or -1.
    std::int32_t PartnerOf(std::int32_t pos) const { return m_partner[static_cast<std::size_t>(pos)]; }
    // The group a "(" opens; group 0 is the whole text.
    Group const& GroupOpenedAt(std::int32_t pos) const;
    Group const& Whole() const { return m_groups.front(); }
    // Does [begin, end) cut a text literal?
    bool CutsLiteral(std::int32_t begin, std::int32_t end) const;
    // Does [begin, end) hold a literal whose parentheses do not pair?
    bool HasUnpairedLiteral(std::int32_t begin, std::int32_t end) const;
    // The first "." at or after pos, or the text's length.
    std::int32_t NextDot(std::int32_t pos) const { return m_nextDot[static_cast<std::size_t>(pos)]; }

private:
    void AddOp(std::int32_t group, std::int32_t pos, char symbol, std::uint8_t comparison, std::uint8_t length);
    // Classifies the byte at pos of the current group's level; the extra
    // bytes of a two-character comparison.
    int ScanLevelByte(std::int32_t group, std::int32_t pos);

    std::string_view m_text;
    std::vector<std::int32_t> m_partner;
    std::vector<std::int32_t> m_literalStart;     // the opening quote of the literal holding pos, or -1
    std::vector<std::int32_t> m_unpairedBefore;   // unpaired literals opened before pos
    std::vector<std::int32_t> m_groupOf;          // the group a "(" opens, or -1
    std::vector<std::int32_t> m_nextDot;
    std::vector<Group> m_groups;
    std::vector<std::int32_t> m_open;
    std::vector<std::int32_t> m_groupStack;
    std::int32_t m_groupCount = 0;
};
