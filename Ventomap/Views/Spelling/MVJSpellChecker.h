#pragma once
// Checks the spelling of a page's topics: walks the tree items below a root
// in the kernel's order, reads each task's name and then its note, and has
// its client show each misspelled word in place. After the last one the
// next search starts again from the root. State is kept per client, so
// several windows may share one checker; main thread only.
//
// Names and notes are read as their plain characters through the RTF codec
// (non-ASCII and characters beyond U+FFFF kept); ranges count UTF-16 units.

#include "ISpellChecker.h"
#include "IVJSpellCheckerClient.h"
#include "IVJSpellingPanel.h"
#include "SVJSpellCheckingObject.h"

#include "IteratorT.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class IKJProject;
class IKJTask;
class IKJTreeItem;

class MVJSpellChecker {
public:
    explicit MVJSpellChecker(ISpellChecker& checker);

    // The end of a walk without the panel is told by this sound.
    void SetBeep(std::function<void()> beep) { m_beep = std::move(beep); }
    // The panel, when there is one (not owned).
    void SetPanel(IVJSpellingPanel* panel) { m_panel = panel; }

    // What a client checks; calls with a null argument do nothing.
    void SetRootOfCheck(IKJTreeItem* root, IKJProject* project, IVJSpellCheckerClient* client);
    void SetArrayToCheck(std::vector<IKJTask*> const& tasks, IVJSpellCheckerClient* client);
    // For a known client only.
    void SetWhatToCheck(int objectType, IVJSpellCheckerClient* client);
    void SetTasksCheckingMode(int mode, IVJSpellCheckerClient* client);

    // The client becomes current and its search goes on, without the panel
    // or with it.
    void Check(IVJSpellCheckerClient* client);
    void CheckWithSpellingPanel(IVJSpellCheckerClient* client);
    // The panel's buttons: find the next, ignore the word from now on, and
    // change the word shown to the panel's.
    void CheckSpelling();
    void IgnoreSpelling(std::wstring const& word);
    void ChangeSpelling(std::wstring const& word);
    // The user edited the text being checked: the search goes back to one
    // unit before the first difference when that lies before the word.
    void ChangeCurCheckedText(std::wstring const& text, IVJSpellCheckerClient* client);
    void Stop(IVJSpellCheckerClient* client);
    // A client that goes away: its state goes too.
    void Forget(IVJSpellCheckerClient* client);

    // The current client's search: shows the next misspelling, or reports
    // the end of the walk.
    void FindMisspelling(bool withPanel);

    IVJSpellCheckerClient* CurrentClient() const { return m_current; }
    SVJSpellCheckingObject const* StateOf(IVJSpellCheckerClient* client) const;

private:
    struct SCursor {
        IteratorT<IKJTreeItem*> it;
        std::size_t index = 0;
    };

    SVJSpellCheckingObject* Find(IVJSpellCheckerClient* client);
    SVJSpellCheckingObject* CurrentState() { return Find(m_current); }
    void MakeCurrent(IVJSpellCheckerClient* client, SVJSpellCheckingObject const& state);
    // A fresh walk standing where the state's walk stood.
    static SCursor Resume(SVJSpellCheckingObject& state);
    static void Remember(SVJSpellCheckingObject& state, SCursor const& cursor);
    static void ForgetText(SVJSpellCheckingObject& state);
    static void Load(SVJSpellCheckingObject& state, IKJTask* task);
    // The walk starts again from the root; the end is told.
    void FinishRound(SVJSpellCheckingObject& state, bool withPanel, std::wstring const& panelWord);

    ISpellChecker& m_checker;
    std::function<void()> m_beep;
    IVJSpellingPanel* m_panel = nullptr;
    IVJSpellCheckerClient* m_current = nullptr;
    // Copied from the client's state when it became current.
    int m_curTaskCheckingMode = kVJSearchedTaskMode;
    int m_curObjectType = eVJCheckTreeItems;
    // Looked up by client only, never walked.
    std::map<IVJSpellCheckerClient*, SVJSpellCheckingObject> m_clients;
};
