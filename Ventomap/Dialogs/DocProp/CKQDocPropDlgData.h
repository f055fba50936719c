/*
 * Holds the sheet's values as typed value states, each tied to its field ID by a template
 * argument. The constructor sets the starting values, and the setters hand a value and its state
 * on to the matching member. The controller uses the same IDs to find the kernel key and to pick
 * the member to write. It also builds a spare instance while loading, just to read the defaults
 * from it.
 */
#pragma once
// The Document Properties sheet's copy of a document's information and
// print settings. Each field mirrors one kernel property of the document;
// a field's ID is its position. The defaults are those of a document
// kernel that lacks the key.

#include <string>

#include "CQKDlgData.h"

class CKQDocPropDlgData : public CQKDlgData {
public:
    // The order is a contract: the controller's key table is indexed by these values. A new field
    // goes before kFieldCount and needs a key at the same position; a key left out would compile
    // and become 0, since a short std::array initialiser is filled with zeros.
    enum EField : QKLong {
        kTitle,
        kSubject,
        kAuthor,
        kEmail,
        kManager,
        kCompany,
        kComments,
        kPrintSize,
        kPagesToFit,
        kMargins,
        kPrintMarks,
        kPreviewType,
        kPreviewID,
        kPrintBackground,
        kFieldCount,
    };
    // The print-size row whose pages come from the page-count pop-up.
    static constexpr int kFitToPages = 2;

    // Fields not named here start with whatever CQKValueStateT gives them. Changing a value here
    // also changes what the sheet shows for a key the kernel lacks.
    CKQDocPropDlgData()
    {
        // Equal to kFitToPages, so the page-count pop-up starts enabled.
        m_PrintSize.Init(2);
        m_PreviewID.Init(-1);
        m_PrintBackground.Init(true);
    }

    void SetTitle(const std::wstring& value, EValueState state) { m_Title.Set(value, state); }
    void SetSubject(const std::wstring& value, EValueState state) { m_Subject.Set(value, state); }
    void SetAuthor(const std::wstring& value, EValueState state) { m_Author.Set(value, state); }
    void SetEmail(const std::wstring& value, EValueState state) { m_Email.Set(value, state); }
    void SetManager(const std::wstring& value, EValueState state) { m_Manager.Set(value, state); }
    void SetCompany(const std::wstring& value, EValueState state) { m_Company.Set(value, state); }
    void SetComments(const std::wstring& value, EValueState state) { m_Comments.Set(value, state); }
    void SetPrintSize(int value, EValueState state) { m_PrintSize.Set(value, state); }
    void SetPagesToFit(int value, EValueState state) { m_PagesToFit.Set(value, state); }
    // Takes the value unchecked; negative and non-numeric margins are filtered earlier, by the
    // controller's ParseMargins.
    void SetMargins(double value, EValueState state) { m_Margins.Set(value, state); }
    void SetPrintMarks(bool value, EValueState state) { m_PrintMarks.Set(value, state); }
    void SetPreviewType(int value, EValueState state) { m_PreviewType.Set(value, state); }
    void SetPreviewID(int value, EValueState state) { m_PreviewID.Set(value, state); }
    void SetPrintBackground(bool value, EValueState state) { m_PrintBackground.Set(value, state); }

    CQKValueStateT<std::wstring, kTitle> m_Title;
    CQKValueStateT<std::wstring, kSubject> m_Subject;
    CQKValueStateT<std::wstring, kAuthor> m_Author;
    CQKValueStateT<std::wstring, kEmail> m_Email;
    CQKValueStateT<std::wstring, kManager> m_Manager;
    CQKValueStateT<std::wstring, kCompany> m_Company;
    CQKValueStateT<std::wstring, kComments> m_Comments;
    CQKValueStateT<int, kPrintSize> m_PrintSize;
    CQKValueStateT<int, kPagesToFit> m_PagesToFit;
    CQKValueStateT<double, kMargins> m_Margins;
    CQKValueStateT<bool, kPrintMarks> m_PrintMarks;
    CQKValueStateT<int, kPreviewType> m_PreviewType;
    CQKValueStateT<int, kPreviewID> m_PreviewID;
    CQKValueStateT<bool, kPrintBackground> m_PrintBackground;
};
