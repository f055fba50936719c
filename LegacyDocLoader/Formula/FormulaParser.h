#pragma once
// The grammar of cell formulas over a prepared text and its layout. The
// text splits at its loosest operator: the first comparison from the left
// (the right part a comparison again, so a<b<c is a<(b<c)), else the last
// "+" or "-" (a "-" after another operator signs what follows), else the
// last "*" or "/"; what remains is a primary: a number with an optional
// unit, a text literal, a parenthesised formula, a function call, a
// compound reference or a cell name. Every reference is bound to the cell
// it names when it compiles, and kept as a handle on it.

#include <cstdint>
#include <string_view>
#include <vector>

#include "FormulaLayout.h"

class CPaint;
class CPageData;
class CSheetItem;
class CTool;
class tagFUNCTION_STACK;
struct tagSTACK_ITEM;
struct tagCellHandle;

class FormulaParser {
public:
    // A cell a compilation bound, with the paint that holds it.
    struct BoundCell {
        CPaint* paint;
        CSheetItem* cell;
    };

    FormulaParser(FormulaLayout const& layout, CTool* tool, CPaint* owner, CSheetItem* cell, int maxDepth,
                  std::vector<BoundCell>* bound = nullptr);

    // The compiled formula of the whole text, the caller's; null when it
    // does not compile. Every cell bound is appended to the bound list.
    tagFUNCTION_STACK* Compile();
    // The cell a cell name or compound reference names, without compiling:
    // paint starts as the paint the name is resolved on and ends as the
    // one holding the cell (null after an object ID that is not found);
    // dimension tells how the cell follows the paint's size (left alone
    // for cells without one). Null for any other text and for what does
    // not resolve.
    CSheetItem* Resolve(CPaint*& paint, int& dimension);

private:
    // A part of the text and the operators of its level that lie in it.
    struct Slice {
        std::int32_t begin;
        std::int32_t end;
        std::int32_t first;
        std::int32_t last;
        FormulaLayout::Group const* group;
    };

    bool Expression(Slice const& s, tagFUNCTION_STACK& out, int depth);
    bool Additive(Slice const& s, tagFUNCTION_STACK& out, int depth);
    bool Term(Slice const& s, tagFUNCTION_STACK& out, int depth);
    bool Primary(std::int32_t begin, std::int32_t end, tagFUNCTION_STACK& out, int depth);
    bool Number(std::int32_t begin, std::int32_t end, tagFUNCTION_STACK& out);
    bool CellName(std::int32_t begin, std::int32_t end, tagFUNCTION_STACK& out);
    bool Call(std::int32_t begin, std::int32_t end, tagFUNCTION_STACK& out, int depth);
    bool Compound(std::int32_t begin, std::int32_t end, tagFUNCTION_STACK& out, int depth);
    // The rest of a compound reference with another paint as the current.
    bool PrimaryOf(CPaint* paint, std::int32_t begin, std::int32_t end, tagFUNCTION_STACK& out, int depth);
    bool Section(int section, std::int32_t n, std::int32_t begin, std::int32_t end, tagFUNCTION_STACK& out);
    bool BindSection(int section, int cell, std::int32_t n, std::int32_t m, tagCellHandle& handle);
    // A plain name's handle on the current paint; false for names that
    // bind no cell.
    bool BindName(std::int32_t begin, std::int32_t end, tagCellHandle& handle) const;
    // The dimension of the cell a handle finds (Resolve).
    static int DimensionOf(tagCellHandle const& handle, CPaint const& paint);
    // Appends a reference entry when the handle finds its cell.
    bool Reference(tagCellHandle const& handle, int kind, tagFUNCTION_STACK& out);

    // A name followed by a number starting at its first digit 1 to 9;
    // false when something else follows the digits.
    bool SplitNumbered(std::int32_t begin, std::int32_t end, std::string_view& name, std::int32_t& number) const;
    CPageData* CurrentPage() const;
    std::string_view Text(std::int32_t begin, std::int32_t end) const;
    static tagSTACK_ITEM* Append(tagFUNCTION_STACK& out, int kind);

    FormulaLayout const& m_layout;
    std::string_view m_text;
    CTool* m_tool;
    CPaint* m_current;
    CSheetItem* m_cell;
    int m_maxDepth;
    std::vector<BoundCell>* m_bound;
};
