/*
 * Holds the search texts and options of the find window, each wrapped in a CQKValueStateT that is
 * tagged with its number from EField. Setters store a value together with the state the caller
 * names, while getters hand out the bare value.
 */
#pragma once
// The find window's fields: the two texts, how they compare and which
// fields of which topics are searched.

#include <string>

#include "CQKDlgData.h"

class CKQFindDlgData : public CQKDlgData {
public:
    // Each number is a template argument of the member below, which gives every field a type of
    // its own: m_MatchCase is CQKValueStateT<bool, 3> and m_InNotes is CQKValueStateT<bool, 5>. A
    // new field needs a number not yet used here.
    enum EField : QKLong {
        kFind = 0,
        kReplace = 1,
        kFindWhole = 2,
        kMatchCase = 3,
        kAllPages = 4,
        kInNotes = 5,
        kVisibleTopic = 6,
        kInTopicText = 7,
        kInHyperlink = 8,
        kInResources = 9,
    };

    // A fresh search covers all pages and looks in topic text. Init takes no state, unlike the Set
    // used by the setters; the other fields keep what their wrapper starts with.
    CKQFindDlgData()
    {
        m_AllPages.Init(true);
        m_InTopicText.Init(true);
    }

    std::wstring const& GetFind() const { return m_Find; }
    std::wstring const& GetReplace() const { return m_Replace; }
    bool GetFindWhole() const { return m_FindWhole; }
    bool GetMatchCase() const { return m_MatchCase; }
    bool GetAllPages() const { return m_AllPages; }
    bool GetInNotes() const { return m_InNotes; }
    bool GetVisibleTopic() const { return m_VisibleTopic; }
    bool GetInTopicText() const { return m_InTopicText; }
    bool GetInHyperlink() const { return m_InHyperlink; }
    bool GetInResources() const { return m_InResources; }

    // The caller has to name the state on every change, so no setter can alter a value and leave
    // its state undecided.
    void SetFind(std::wstring const& text, EValueState state) { m_Find.Set(text, state); }
    void SetReplace(std::wstring const& text, EValueState state) { m_Replace.Set(text, state); }
    void SetFindWhole(bool on, EValueState state) { m_FindWhole.Set(on, state); }
    void SetMatchCase(bool on, EValueState state) { m_MatchCase.Set(on, state); }
    void SetAllPages(bool on, EValueState state) { m_AllPages.Set(on, state); }
    void SetInNotes(bool on, EValueState state) { m_InNotes.Set(on, state); }
    void SetVisibleTopic(bool on, EValueState state) { m_VisibleTopic.Set(on, state); }
    void SetInTopicText(bool on, EValueState state) { m_InTopicText.Set(on, state); }
    void SetInHyperlink(bool on, EValueState state) { m_InHyperlink.Set(on, state); }
    void SetInResources(bool on, EValueState state) { m_InResources.Set(on, state); }

    CQKValueStateT<std::wstring, kFind> m_Find;
    CQKValueStateT<std::wstring, kReplace> m_Replace;
    CQKValueStateT<bool, kFindWhole> m_FindWhole;
    CQKValueStateT<bool, kMatchCase> m_MatchCase;
    CQKValueStateT<bool, kAllPages> m_AllPages;
    CQKValueStateT<bool, kInNotes> m_InNotes;
    CQKValueStateT<bool, kVisibleTopic> m_VisibleTopic;
    CQKValueStateT<bool, kInTopicText> m_InTopicText;
    CQKValueStateT<bool, kInHyperlink> m_InHyperlink;
    CQKValueStateT<bool, kInResources> m_InResources;
};
