/*
 * Drives a resumable spelling search over a tree for several clients. Each search rebuilds its
 * iterator from the place kept in the client's state, continues behind the last range, and stops
 * at the next misspelling or at the end of the walk. Between searches only the item's ID and
 * index, the plain text and the range are kept, so the tree may change meanwhile. Calls to a
 * client can re-enter this class and change or erase its state, so the state is stored before such
 * a call and looked up again after it.
 */
#include "MVJSpellChecker.h"

#include "CQKKernel.h"
#include "CQKKernelObject.h"
#include "IKJProject.h"
#include "IKJTask.h"
#include "IKJTreeItem.h"
#include "IKJTreeItemManager.h"
#include "RtfReader.h"
#include "SpellingSearch.h"
#include "Utf16Text.h"

#include <glib.h>

#include <algorithm>

namespace {

using platform::text::TextRange;

// Items are looked up by ID at each search, because a kept pointer could outlive its item. An item
// marked as deleted counts as gone even if the manager still returns it.
IKJTreeItem* LiveItem(CQKObjectManager_RTTITyped const* objects, QKLong id)
{
    if (objects == nullptr || id < 0)
        return nullptr;
    auto* item = dynamic_cast<IKJTreeItem*>(objects->GetObjectByID(static_cast<int>(id)));
    return item != nullptr && !item->IsDelete() ? item : nullptr;
}

// A task the walk stops at: one with a name or a note.
IKJTask* TaskWithText(IKJTreeItem* item)
{
    IKJTask* task = item != nullptr ? item->AsTask() : nullptr;
    return task != nullptr && (!task->GetName().empty() || !task->GetNote().empty()) ? task : nullptr;
}

// Ranges therefore refer to the plain characters, not to positions in the stored RTF.
std::wstring PlainText(std::wstring const& stored)
{
    using namespace platform::text;
    return Utf16ToWide(platform::rtf::RtfReader::PlainText(WideToUtf16(stored)));
}

wchar_t Folded(wchar_t unit)
{
    // Half of a surrogate pair has no lower case of its own and is compared as it stands.
    auto const value = static_cast<gunichar>(unit) & 0xFFFF;
    return platform::text::IsHighSurrogate(value) || platform::text::IsLowSurrogate(value)
               ? unit
               : static_cast<wchar_t>(g_unichar_tolower(value));
}

std::size_t CommonPrefixIgnoringCase(std::wstring const& a, std::wstring const& b)
{
    // "Hello wrld" and "hello world" share 7 units: the case of the H is ignored, and the first
    // difference is r against o.
    std::size_t p = 0;
    while (p < a.size() && p < b.size() && Folded(a[p]) == Folded(b[p]))
        ++p;
    return p;
}

}  // namespace

MVJSpellChecker::MVJSpellChecker(ISpellChecker& checker) : m_checker(checker) {}

SVJSpellCheckingObject* MVJSpellChecker::Find(IVJSpellCheckerClient* client)
{
    // No null client is ever stored, so a null argument, or no current client, finds nothing. The
    // pointer stays valid while other clients are added, but not past Forget for this one.
    auto const found = m_clients.find(client);
    return found != m_clients.end() ? &found->second : nullptr;
}

SVJSpellCheckingObject const* MVJSpellChecker::StateOf(IVJSpellCheckerClient* client) const
{
    auto const found = m_clients.find(client);
    return found != m_clients.end() ? &found->second : nullptr;
}

void MVJSpellChecker::SetRootOfCheck(IKJTreeItem* root, IKJProject* project, IVJSpellCheckerClient* client)
{
    // The kernel object leads to the object manager, through which the root's ID is resolved in
    // later searches.
    auto* kernelObject = dynamic_cast<CQKKernelObject*>(root);
    if (root == nullptr || project == nullptr || client == nullptr || kernelObject == nullptr)
        return;
    SVJSpellCheckingObject& state = m_clients[client];
    state.active = true;
    state.objectType = eVJCheckTreeItems;
    state.rootID = root->GetID();
    state.objects = kernelObject->GetKernel()->GetObjectManager();
    // A new root starts the check afresh: nothing read before belongs to
    // the walk's first item.
    state.current = SVJWalkPlace{};
    ForgetText(state);
}

void MVJSpellChecker::SetArrayToCheck(std::vector<IKJTask*> const& tasks, IVJSpellCheckerClient* client)
{
    if (tasks.empty() || client == nullptr)
        return;
    SVJSpellCheckingObject& state = m_clients[client];
    state.objectType = eVJCheckTaskArray;
    state.active = true;
    state.taskIDs.clear();
    // A null task still takes a slot, as -1, so the IDs keep the positions of the given tasks.
    for (IKJTask* task : tasks)
        state.taskIDs.push_back(task != nullptr ? task->GetID() : -1);
}

void MVJSpellChecker::SetWhatToCheck(int objectType, IVJSpellCheckerClient* client)
{
    if (SVJSpellCheckingObject* state = Find(client))
        state->objectType = objectType;
}

void MVJSpellChecker::SetTasksCheckingMode(int mode, IVJSpellCheckerClient* client)
{
    if (SVJSpellCheckingObject* state = Find(client))
        state->taskCheckingMode = mode;
}

void MVJSpellChecker::MakeCurrent(IVJSpellCheckerClient* client, SVJSpellCheckingObject const& state)
{
    // The mode and object type are copied here only. Later changes to the client's state take
    // effect in its searches once it is made current again.
    m_current = client;
    m_curTaskCheckingMode = state.taskCheckingMode;
    m_curObjectType = state.objectType;
}

void MVJSpellChecker::Check(IVJSpellCheckerClient* client)
{
    if (client == nullptr)
        return;
    // A client that is already current keeps the copied mode and type; CheckWithSpellingPanel
    // copies them afresh each time.
    if (client != m_current) {
        SVJSpellCheckingObject const* state = Find(client);
        if (state == nullptr)
            return;
        MakeCurrent(client, *state);
    }
    FindMisspelling(false);
}

void MVJSpellChecker::CheckWithSpellingPanel(IVJSpellCheckerClient* client)
{
    SVJSpellCheckingObject const* state = Find(client);
    if (state == nullptr)
        return;
    MakeCurrent(client, *state);
    if (m_panel != nullptr)
        m_panel->BringToFront();
    FindMisspelling(true);
}

void MVJSpellChecker::CheckSpelling() { FindMisspelling(true); }

void MVJSpellChecker::IgnoreSpelling(std::wstring const& word)
{
    // The word goes to the shared checker, so it counts as right for every client of this checker.
    // The search then goes on behind the word shown.
    m_checker.Ignore(platform::text::WideToUtf8(word));
    FindMisspelling(true);
}

void MVJSpellChecker::ChangeSpelling(std::wstring const& word)
{
    SVJSpellCheckingObject* state = CurrentState();
    if (state == nullptr || !state->active)
        return;
    // After a user's edit the range may no longer cover the word that was shown, so nothing is
    // replaced and the search just goes on.
    if (m_current->IsCheckedStringUpdatedByUser()) {
        FindMisspelling(true);
        return;
    }
    // The range as the client was shown it, cut to the text we hold.
    TextRange range = state->range;
    // With 10 units of text, a range of 5 from 8 is cut to 2. The location must be cut first, or
    // the subtraction below could wrap around.
    range.location = std::min(range.location, state->text.size());
    range.length = std::min(range.length, state->text.size() - range.location);
    m_current->CorrectWordForCurCheckedTask(word, range);
    // The client may have stopped or left the check meanwhile.
    state = CurrentState();
    if (state == nullptr || !state->active)
        return;
    // Cut once more, since the client may have changed the held text through ChangeCurCheckedText
    // during the call.
    range.location = std::min(range.location, state->text.size());
    range.length = std::min(range.length, state->text.size() - range.location);
    // The held text follows the correction, and the range covers the new word so that the search
    // resumes behind it. In "a wrng b", replacing 4 units at 2 by "wrong" gives a range of 5 at 2,
    // and the next search starts at 7.
    state->text.replace(range.location, range.length, word);
    state->range = {range.location, word.size()};
    FindMisspelling(true);
}

void MVJSpellChecker::ChangeCurCheckedText(std::wstring const& text, IVJSpellCheckerClient* client)
{
    SVJSpellCheckingObject* state = Find(client);
    if (state == nullptr)
        return;
    // With the word at 4 in "one twoo three" and an edit to "onne twoo three", the common prefix
    // is 2, so the search restarts at 1. Stepping back one unit lets it see a word that the edit
    // touched at its end; a prefix of 0 is kept apart because 0 - 1 would wrap around. A
    // difference in case alone does not move the range.
    std::size_t const p = CommonPrefixIgnoringCase(state->text, text);
    if (p <= state->range.location)
        state->range = p == 0 ? TextRange{0, 0} : TextRange{p - 1, 0};
    state->text = text;
}

void MVJSpellChecker::Stop(IVJSpellCheckerClient* client)
{
    SVJSpellCheckingObject* state = Find(client);
    if (state == nullptr)
        return;
    // The entry stays in the map with its root and modes; a later SetRootOfCheck or
    // SetArrayToCheck makes it active again.
    state->active = false;
    state->taskIDs.clear();
    ForgetText(*state);
    m_current = nullptr;
}

void MVJSpellChecker::Forget(IVJSpellCheckerClient* client)
{
    // Erasing invalidates any pointer to this state, which is why callers look it up again after
    // calling the client.
    m_clients.erase(client);
    if (m_current == client)
        m_current = nullptr;
}

MVJSpellChecker::SCursor MVJSpellChecker::Resume(SVJSpellCheckingObject& state)
{
    SCursor cursor;
    IKJTreeItem* root = LiveItem(state.objects, state.rootID);
    IKJTreeItemManager* tree = root != nullptr ? root->GetTreeItemManager() : nullptr;
    // The cursor returned here is default-built, and FindMisspelling relies on it counting as
    // ended.
    if (tree == nullptr || state.current.atEnd)
        return cursor;
    cursor.it = tree->CreateIterator(root, true);
    // A negative ID without the end mark means that the walk has not begun, so it stands at its
    // first item.
    if (state.current.itemID < 0)
        return cursor;
    // The item is found by ID, so items added or removed before it don't shift the walk; the index
    // is counted anew on the way.
    for (; !cursor.it.IsEnd(); ++cursor.it, ++cursor.index)
        if ((*cursor.it)->GetID() == state.current.itemID)
            return cursor;
    // The item left the walk: what was read of it goes, and the walk goes
    // on at its place.
    ForgetText(state);
    // If only the item at index 3 was removed, three steps lead to the item that used to follow
    // it. A walk that has become shorter may end here.
    cursor.it = tree->CreateIterator(root, true);
    for (cursor.index = 0; cursor.index < state.current.index && !cursor.it.IsEnd(); ++cursor.index)
        ++cursor.it;
    Remember(state, cursor);
    return cursor;
}

void MVJSpellChecker::Remember(SVJSpellCheckingObject& state, SCursor const& cursor)
{
    // The end needs its own mark, since -1 alone would start the walk again from the root.
    if (cursor.it.IsEnd())
        state.current = {-1, cursor.index, true};
    else
        state.current = {(*cursor.it)->GetID(), cursor.index, false};
}

void MVJSpellChecker::ForgetText(SVJSpellCheckingObject& state)
{
    state.range = {0, 0};
    // With both checking flags cleared, the next round of the search loads the item's text afresh.
    state.checkingName = state.checkingNote = false;
    state.nameShown = state.noteShown = false;
    state.text.clear();
}

void MVJSpellChecker::Load(SVJSpellCheckingObject& state, IKJTask* task)
{
    // The name is read first, and the note only when there is no name; TaskWithText has made sure
    // that one of them is there.
    std::wstring const name = task->GetName();
    state.checkingName = !name.empty();
    state.checkingNote = name.empty();
    state.text = PlainText(state.checkingName ? name : task->GetNote());
    state.range = {0, 0};
}

void MVJSpellChecker::FinishRound(SVJSpellCheckingObject& state, bool withPanel, std::wstring const& panelWord)
{
    // The place is reset before anyone is told, while the check stays active: a further search,
    // even one started by the client in its callback, begins at the root.
    state.current = SVJWalkPlace{};
    ForgetText(state);
    if (!withPanel && m_beep)
        m_beep();
    if (withPanel && m_panel != nullptr)
        m_panel->ShowWord(panelWord);
    // Last, because the client may forget itself here and take the state with it.
    m_current->SpellCheckingComplete();
}

void MVJSpellChecker::FindMisspelling(bool withPanel)
{
    SVJSpellCheckingObject* state = CurrentState();
    if (state == nullptr || m_curObjectType != eVJCheckTreeItems || !state->active)
        return;
    SCursor cursor = Resume(*state);
    // The walk had already ended, or its root is gone: the round is closed without a search.
    if (cursor.it.IsEnd()) {
        FinishRound(*state, withPanel, L"");
        return;
    }
    if (m_curTaskCheckingMode != kVJSearchedTaskMode)
        return;
    // Each pass deals with one text, a name or a note, and either stops at a misspelling or moves
    // on to the next text.
    for (;;) {
        IKJTask* task = TaskWithText(*cursor.it);
        if (task == nullptr) {
            // Nothing is shown in a task without text: what was read of
            // it goes with the walk.
            ForgetText(*state);
            // Skips items that are not tasks and tasks with neither name nor note, keeping the
            // index in step with the iterator.
            while (!cursor.it.IsEnd() && (task = TaskWithText(*cursor.it)) == nullptr) {
                ++cursor.it;
                ++cursor.index;
            }
            if (cursor.it.IsEnd()) {
                Remember(*state, cursor);
                // The panel gets a blank here, and an empty word where the walk ends right after a
                // text.
                FinishRound(*state, withPanel, L" ");
                return;
            }
        }
        // The place is held by the item's ID from the first read on.
        Remember(*state, cursor);
        // A text being read is not loaded again, so corrections made in it and the range reached
        // survive from one search to the next.
        if (!state->checkingName && !state->checkingNote)
            Load(*state, task);

        // Starts behind the last range: after a word of 4 units at 4, the search begins at 8. A
        // freshly loaded text has an empty range at 0 and is searched from its start.
        if (auto found = SpellingSearch::FirstMisspelled(m_checker, state->text,
                                                         state->range.location + state->range.length)) {
            // Stored before the client is called, because ChangeSpelling replaces exactly this
            // range.
            state->range = *found;
            bool const inName = state->checkingName;
            (inName ? state->nameShown : state->noteShown) = true;
            // Copied out before the call: the client may change the held text or drop the state,
            // so neither is touched after it.
            std::wstring const word = state->text.substr(found->location, found->length);
            m_current->VisualizeMisspelledRange(*found, task, inName ? eVJCheckedName : eVJCheckedNote);
            if (withPanel && m_panel != nullptr)
                m_panel->ShowWord(word);
            return;
        }

        // Nothing more is wrong in this text. What was shown is noted before the flags are
        // cleared, as the client still has to be told.
        state->range = {0, 0};
        bool const wasName = state->checkingName;
        bool const wasShown = wasName ? state->nameShown : state->noteShown;
        state->checkingName = state->checkingNote = false;
        state->nameShown = state->noteShown = false;
        // After a name comes the note of the same task, so the cursor stays; otherwise the walk
        // steps to the next item.
        if (wasName && !task->GetNote().empty()) {
            state->checkingNote = true;
            state->text = PlainText(task->GetNote());
        } else {
            if (!wasName)
                state->finishedTask = true;
            ++cursor.it;
            ++cursor.index;
            // The new place must be stored before the client is called below, since Resume
            // rebuilds the cursor from it.
            Remember(*state, cursor);
        }
        // Only a text in which a word was shown has a mark to take away.
        if (wasShown) {
            m_current->StopVisualizingSpellingInTask(task);
            // The client may have changed the page, or stopped the check.
            state = CurrentState();
            if (state == nullptr || !state->active)
                return;
            // The old iterator may not fit a changed page, so a fresh one is taken. If the item
            // has left the walk, Resume also drops the text that was read of it.
            cursor = Resume(*state);
        }
        if (cursor.it.IsEnd()) {
            FinishRound(*state, withPanel, L"");
            return;
        }
    }
}
