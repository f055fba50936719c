#pragma once
// What the HTML outline export writes besides the topics' texts; ints, as
// the export window's check boxes hand them over.

struct CVJExportHtmlOutlineData {
    int m_nSymbols = 1;
    int m_nTextNotes = 1;
    // Written in braces on a line of its own after the topic.
    int m_nTaskInfo = 1;
    int m_nHyperLinks = 1;
    int m_nFormatting = 1;
    int m_nNumbering = 0;
    // The document's author and e-mail in the page header.
    int m_nAuthor = 1;
    int m_nEmail = 1;

    bool operator==(const CVJExportHtmlOutlineData&) const = default;
};
