#pragma once
// The marker symbols of topics: the pictures of both symbol sets, the groups
// of symbols of which a topic carries at most one (moods, flags, completion,
// priorities, arrows), what a click on a symbol does to a topic, and the
// symbols' user texts. One manager lives in the application object; the
// listeners hear of every change of the current set.
//
// Symbol numbers come from documents and the clipboard, so every operation
// takes any number: one outside 0 to 99 has no picture, no group and an
// empty text.

#include "CQKBroadcaster.h"
#include "ESymbolSetStyle.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CVJImageList;
class GYBMContext;
class IKQBranch;

class CKQSymbolManager : public CQKBroadcaster {
public:
    CKQSymbolManager();
    ~CKQSymbolManager() override;
    CKQSymbolManager(const CKQSymbolManager&) = delete;
    CKQSymbolManager& operator=(const CKQSymbolManager&) = delete;

    // Loads the pictures of the "Classic" and the "Modern" folder of the
    // icons folder (001, 002, ... up to the first missing number) and sets
    // the default texts. A second call starts afresh.
    void Initialize();
    // The k-th path becomes symbol k's picture, unless k has one already.
    // A file that does not load is entered with the list's answer (-1).
    void LoadSymbols(const std::vector<std::wstring>& paths, std::map<ESymbolCode, int>& pictures);

    // Null outside 0 to 99 and for a file that did not load. A symbol with
    // no file of its own, and any set other than the two, shows picture 0.
    GYBMContext* GetSymbolImage(ESymbolSetStyle set, ESymbolCode symbol);
    // Adds the pictures of symbols 0 to 99 of the set to the list, in
    // number order, skipping those without a picture. The pictures stay the
    // manager's: the list must not own its pictures.
    void GetActualSymbolImages(ESymbolSetStyle set, CVJImageList* list);

    // The index of the first group holding the symbol, or -1.
    int GetGroupBySymbol(ESymbolCode symbol) const;
    // Whether the symbol is among the first (size of `group`) entries of
    // `table`.
    bool IsInGroup(ESymbolCode symbol, const int* table, int group) const;
    // The next member of the symbol's group, the first after the last; -1
    // without a group.
    int GetNextSymbolInGroup(ESymbolCode symbol) const;

    // A click on a symbol: takes it off a topic that carries it (whatever
    // its number), replaces a symbol of its group in place, else appends it
    // (only a number from 0 to 99).
    void DoActionWithSymbol(IKQBranch* topic, ESymbolCode symbol);
    // The symbols every one of the topics carries (the icon palette shows
    // them as on), in the last topic's order; none for no topic. Null
    // topics are passed over. The topics come together: a running list
    // that has become empty must not start again from the next topic.
    std::vector<int> GetTurnOnSymbolIndexes(const std::vector<IKQBranch*>& topics) const;

    ESymbolSetStyle GetSymbolSetStyle() const { return m_eSetStyle; }
    // Tells every listener (CKQUpdateQuickSymbolsStyle) when the set changes.
    void SetSymbolSetStyle(ESymbolSetStyle style);

    // User texts of the symbols (the HTML outline shows them).
    void InitDefaultTextNotes();
    std::wstring GetSymbolText(ESymbolCode symbol) const;
    std::wstring GetSymbolDefaultText(ESymbolCode symbol) const;
    // Replaces a text the list holds; other numbers are ignored.
    void SetSymbolText(ESymbolCode symbol, const std::wstring& text);
    void CopyDefaultTextToCurrent();
    // GetSymbolText(0) to GetSymbolText(99).
    std::vector<std::wstring> GetActualTextNotes() const;

    CVJImageList* GetImageList() const { return m_pImageList.get(); }

private:
    const std::map<ESymbolCode, int>* PicturesOf(ESymbolSetStyle set) const;

    std::unique_ptr<CVJImageList> m_pImageList;
    std::map<ESymbolCode, int> m_mapClassic;
    std::map<ESymbolCode, int> m_mapModern;
    std::vector<std::wstring> m_vecTextNotes;
    std::vector<std::wstring> m_vecDefaultTextNotes;
    std::vector<const int*> m_vecGroups;
    std::vector<int> m_vecGroupSizes;
    ESymbolSetStyle m_eSetStyle = eSymbolSetClassic;
};
