#pragma once
// The indent controls of the text outline page: the tab-or-blank choice is
// enabled exactly while "indent sub-topics" is checked, and keeps its row
// while disabled.

class KQOutlineIndentSwitch {
public:
    static constexpr int kDlgControllerID = 13;
    static constexpr int kTabRow = 0;
    static constexpr int kBlankRow = 1;

    void IndentsClicked(bool checked) { m_indents = checked; }
    void IndentRowClicked(int row) { m_indentRow = row; }

    bool Indents() const { return m_indents; }
    int IndentRow() const { return m_indentRow; }
    bool IndentRowEnabled() const { return m_indents; }

private:
    bool m_indents = true;
    int m_indentRow = kTabRow;
};
