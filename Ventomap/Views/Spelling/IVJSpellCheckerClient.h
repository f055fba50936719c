#pragma once
// What a page's spelling check asks of the window that shows it: the
// misspelled word in place, corrections applied to the model, and whether
// the user edited the text meanwhile. Ranges count UTF-16 units of the
// text's plain characters.

#include "PlatformString.h"

#include <string>

class IKJTask;

// Which text of a task a range lies in.
enum EVJCheckedText : int {
    eVJCheckedName = 0,
    eVJCheckedNote = 1,
};

class IVJSpellCheckerClient {
public:
    virtual ~IVJSpellCheckerClient() = default;

    // The user has edited the text being checked since it was loaded.
    virtual bool IsCheckedStringUpdatedByUser() = 0;
    // Replaces the range of the current task's text with the word.
    virtual void CorrectWordForCurCheckedTask(std::wstring const& word, platform::text::TextRange range) = 0;
    // The walk reached the end of the subtree.
    virtual void SpellCheckingComplete() = 0;
    virtual void StopVisualizingSpellingInTask(IKJTask* task) = 0;
    virtual void VisualizeMisspelledRange(platform::text::TextRange range, IKJTask* task, EVJCheckedText text) = 0;
};
