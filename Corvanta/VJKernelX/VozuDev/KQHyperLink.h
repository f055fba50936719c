#pragma once
// One hyperlink of a topic's task: its text, what kind of target the text
// names, and how a path in it follows the document when it moves.

#include <string>

enum EKQHyperLinkType : int {
    eKQHyperLinkNone = 0,
    eKQHyperLinkURL = 1,
    eKQHyperLinkTopic = 2,
    eKQHyperLinkFile = 3,
    eKQHyperLinkFolder = 4,
    eKQHyperLinkEMail = 5,
};

enum EKQHyperLinkSaveMode : int {
    eKQHyperLinkSaveNone = 0,
    eKQHyperLinkSaveRelative = 1,
    eKQHyperLinkSaveAbsolute = 2,
};

class CKQHyperLink {
public:
    CKQHyperLink() = default;
    CKQHyperLink(std::wstring sLink, EKQHyperLinkType eType, EKQHyperLinkSaveMode eMode)
        : m_sLink(std::move(sLink)), m_eType(eType), m_eSaveMode(eMode)
    {
    }
    CKQHyperLink(int nLink, EKQHyperLinkType eType, EKQHyperLinkSaveMode eMode)
        : m_sLink(std::to_wstring(nLink)), m_eType(eType), m_eSaveMode(eMode)
    {
    }
    CKQHyperLink(CKQHyperLink const&) = default;
    CKQHyperLink& operator=(CKQHyperLink const&) = default;
    virtual ~CKQHyperLink() = default;

    std::wstring const& GetLink() const { return m_sLink; }
    void SetLink(std::wstring sLink) { m_sLink = std::move(sLink); }
    void SetLink(int nLink) { m_sLink = std::to_wstring(nLink); }
    // The text as a decimal number, read as far as it goes; 0 without digits.
    int GetLinkToInt() const;
    EKQHyperLinkType GetType() const { return m_eType; }
    void SetType(EKQHyperLinkType eType) { m_eType = eType; }
    EKQHyperLinkSaveMode GetSaveMode() const { return m_eSaveMode; }
    void SetSaveMode(EKQHyperLinkSaveMode eMode) { m_eSaveMode = eMode; }

    // A file or folder link whose text is a path of Windows form: one with a
    // drive letter or a network-share prefix.
    bool IsWindowsPath() const;

private:
    std::wstring m_sLink;
    EKQHyperLinkType m_eType = eKQHyperLinkNone;
    EKQHyperLinkSaveMode m_eSaveMode = eKQHyperLinkSaveNone;
};

// The base-10 reading of a link-string field (blanks and a sign first, then
// digits as far as they go; 0 without any), clamped to the int range.
long long KQReadDecimal(std::wstring const& sText);
