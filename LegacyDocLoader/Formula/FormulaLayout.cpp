/*
 * Reads a formula text once from left to right and notes for the byte positions which literal,
 * bracket pair and group they belong to, so that the queries at the end are table look-ups.
 * Analyse keeps a stack of open groups and passes the bytes outside literals that are not
 * parentheses on to be sorted into operators and separators of the innermost group. The queries
 * hold only after Analyse has returned true; after false the tables are partly filled. The text is
 * kept as a view, so its characters must outlive the use of the layout.
 */
#include "FormulaLayout.h"

#include "tagSTACK_ITEM.h"

namespace {

constexpr std::int32_t kNone = -1;

}  // namespace

bool FormulaLayout::Analyse(std::string_view text)
{
    m_text = text;
    auto const n = static_cast<std::int32_t>(text.size());
    // One slot more than the text has bytes, because n itself is a valid end position:
    // HasUnpairedLiteral may read it, and the backward fill of m_nextDot starts from it.
    auto const size = static_cast<std::size_t>(n) + 1;
    m_partner.assign(size, kNone);
    m_literalStart.assign(size, kNone);
    m_unpairedBefore.assign(size, 0);
    m_groupOf.assign(size, kNone);
    m_nextDot.assign(size, n);
    // The groups' vectors keep their capacity from one formula to the next.
    m_groupCount = 1;
    if (m_groups.empty())
        m_groups.emplace_back();
    m_groups[0].ops.clear();
    m_groups[0].separators.clear();

    std::vector<std::int32_t>& open = m_open;  // the "(" positions not yet closed
    std::vector<std::int32_t>& groups = m_groupStack;
    open.clear();
    // Group 0 stays at the bottom: a ")" without an open "(" returns before the pop, so
    // groups.back() has an element throughout.
    groups.assign(1, 0);
    std::int32_t unpaired = 0;
    for (std::int32_t pos = 0; pos < n; ++pos) {
        m_unpairedBefore[static_cast<std::size_t>(pos)] = unpaired;
        char const c = text[static_cast<std::size_t>(pos)];
        std::int32_t const group = groups.back();
        if (c == '"') {
            // The literal runs to the next double quote.
            std::int32_t depth = 0;
            // Kept apart from depth because ")(" ends at depth 0 and still does not pair.
            bool pairs = true;
            std::int32_t end = pos + 1;
            for (; end < n && text[static_cast<std::size_t>(end)] != '"'; ++end) {
                char const inner = text[static_cast<std::size_t>(end)];
                if (inner == '(')
                    ++depth;
                else if (inner == ')' && --depth < 0)
                    pairs = false;
                else if (inner == ';' && depth == 0)
                    m_groups[static_cast<std::size_t>(group)].separators.push_back(end);
            }
            if (end >= n)
                return false;
            if (!pairs || depth != 0)
                ++unpaired;
            m_partner[static_cast<std::size_t>(pos)] = end;
            // The count before the literal is copied over its whole length, so the literal starts
            // to count after its closing quote. With an unpaired literal at 3 to 5, positions 3 to
            // 5 hold 0 and position 6 holds 1.
            for (std::int32_t at = pos; at <= end; ++at) {
                m_literalStart[static_cast<std::size_t>(at)] = pos;
                m_unpairedBefore[static_cast<std::size_t>(at)] = m_unpairedBefore[static_cast<std::size_t>(pos)];
            }
            pos = end;
            continue;
        }
        if (c == '(') {
            if (static_cast<std::size_t>(m_groupCount) == m_groups.size())
                m_groups.emplace_back();
            Group& added = m_groups[static_cast<std::size_t>(m_groupCount)];
            // A reused group still holds the entries of an earlier formula.
            added.ops.clear();
            added.separators.clear();
            m_groupOf[static_cast<std::size_t>(pos)] = m_groupCount;
            groups.push_back(m_groupCount++);
            open.push_back(pos);
            continue;
        }
        if (c == ')') {
            if (open.empty())
                return false;
            m_partner[static_cast<std::size_t>(open.back())] = pos;
            open.pop_back();
            groups.pop_back();
            continue;
        }
        // Skips the "=" of a two-character comparison, which would otherwise be recorded as a
        // comparison of its own.
        pos += ScanLevelByte(group, pos);
    }
    if (!open.empty())
        return false;
    m_unpairedBefore[static_cast<std::size_t>(n)] = unpaired;
    // Dots inside literals count too. For "a.b" the table reads 1, 1, 3, 3.
    for (std::int32_t pos = n - 1; pos >= 0; --pos)
        m_nextDot[static_cast<std::size_t>(pos)] =
            text[static_cast<std::size_t>(pos)] == '.' ? pos : m_nextDot[static_cast<std::size_t>(pos) + 1];
    return true;
}

int FormulaLayout::ScanLevelByte(std::int32_t group, std::int32_t pos)
{
    char const c = m_text[static_cast<std::size_t>(pos)];
    bool const equalsNext = static_cast<std::size_t>(pos) + 1 < m_text.size() &&
                            m_text[static_cast<std::size_t>(pos) + 1] == '=';
    switch (c) {
    case '+':
    case '-':
    case '*':
    case '/': AddOp(group, pos, c, 0, 1); return 0;
    case ';': m_groups[static_cast<std::size_t>(group)].separators.push_back(pos); return 0;
    case '>':
        AddOp(group, pos, 'c', equalsNext ? tagSTACK_ITEM::kGreaterEqual : tagSTACK_ITEM::kGreater, equalsNext ? 2 : 1);
        return equalsNext ? 1 : 0;
    case '<':
        AddOp(group, pos, 'c', equalsNext ? tagSTACK_ITEM::kLessEqual : tagSTACK_ITEM::kLess, equalsNext ? 2 : 1);
        return equalsNext ? 1 : 0;
    case '=': AddOp(group, pos, 'c', tagSTACK_ITEM::kEqual, 1); return 0;
    case '!':
        // A "!" without "=" is an ordinary character.
        if (!equalsNext)
            return 0;
        AddOp(group, pos, 'c', tagSTACK_ITEM::kNotEqual, 2);
        return 1;
    default: return 0;
    }
}

// Links each operator to the nearest + or - before it in the group, so that the parser finds its
// split point without a search. In a+b*c/d both * and / get index 0, the +. The link also passes
// over comparisons.
void FormulaLayout::AddOp(std::int32_t group, std::int32_t pos, char symbol, std::uint8_t comparison,
                          std::uint8_t length)
{
    auto& ops = m_groups[static_cast<std::size_t>(group)].ops;
    std::int32_t previous = kNone;
    if (!ops.empty()) {
        Op const& last = ops.back();
        previous = last.symbol == '+' || last.symbol == '-' ? static_cast<std::int32_t>(ops.size()) - 1
                                                             : last.previousAdditive;
    }
    ops.push_back(Op{pos, symbol, comparison, length, previous});
}

// pos must be the position of a "(" outside literals; elsewhere m_groupOf holds -1.
FormulaLayout::Group const& FormulaLayout::GroupOpenedAt(std::int32_t pos) const
{
    return m_groups[static_cast<std::size_t>(m_groupOf[static_cast<std::size_t>(pos)])];
}

// Only the two ends need a look: the first byte may lie in a literal only as its opening quote,
// the last only as its closing one. With a literal at 0 to 4, [0, 3) cuts it, because its partner
// is 4 and not 2.
bool FormulaLayout::CutsLiteral(std::int32_t begin, std::int32_t end) const
{
    if (begin >= end)
        return false;
    std::int32_t const first = m_literalStart[static_cast<std::size_t>(begin)];
    if (first != kNone && first != begin)
        return true;
    std::int32_t const last = m_literalStart[static_cast<std::size_t>(end - 1)];
    return last != kNone && m_partner[static_cast<std::size_t>(last)] != end - 1;
}

bool FormulaLayout::HasUnpairedLiteral(std::int32_t begin, std::int32_t end) const
{
    return m_unpairedBefore[static_cast<std::size_t>(end)] != m_unpairedBefore[static_cast<std::size_t>(begin)];
}
