#pragma once
// Keeps the open documents and a repeating main-loop timer; at every tick
// each document changed since its last autosave writes an autosave copy of
// itself. The timer runs while autosave is on, the interval is above 0 and
// (once a document has registered) at least one document is registered.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QKTypes.h"

class CQKDocument;
class IQKTimer;

class CQKApplicationAutosaveController {
public:
    static constexpr QKLong kDefaultInterval = 180;

    CQKApplicationAutosaveController();
    ~CQKApplicationAutosaveController();
    CQKApplicationAutosaveController(CQKApplicationAutosaveController const&) = delete;
    CQKApplicationAutosaveController& operator=(CQKApplicationAutosaveController const&) = delete;

    static CQKApplicationAutosaveController& GetSharedApplicationAutosaveController();

    bool GetEnabled() const { return m_enabled; }
    // On starts the timer (even with no document registered); off stops it.
    void SetEnabled(bool on);
    QKLong GetAutosaveInterval() const { return m_interval; }
    // Seconds; a negative value is stored as 0, and 0 means no autosave.
    // A running timer takes the new period at once.
    void SetAutosaveInterval(QKLong seconds);
    wchar_t const* GetFolderPath() const { return m_folderPath ? m_folderPath->c_str() : nullptr; }
    void SetFolderPath(wchar_t const* path);

    // 1 at the first call, then 2, 3, ...
    QKLong GetNextUntitledID() { return ++m_lastUntitled; }

    void AddDocument(CQKDocument* document);
    void RemoveDocument(CQKDocument* document);
    std::vector<CQKDocument*> const& GetDocuments() const { return m_documents; }

    void AutosaveAllDocuments();
    // What the timer does at each tick: nothing while the guard says a
    // model may not be entered (the window layer's nested loop runs, or a
    // change is open); the next tick tries again.
    void OnTick();
    void SetTickGuard(std::function<bool()> mayEnterModel) { m_mayEnterModel = std::move(mayEnterModel); }
    bool IsTimerRunning() const { return m_timerRunning; }

private:
    static void Tick(IQKTimer* timer);
    void StartTimer();
    void StopTimer();

    std::unique_ptr<IQKTimer> m_timer;
    std::vector<CQKDocument*> m_documents;
    bool m_enabled = true;
    QKLong m_interval = kDefaultInterval;
    std::optional<std::wstring> m_folderPath;
    QKLong m_lastUntitled = 0;
    bool m_timerRunning = false;
    std::function<bool()> m_mayEnterModel;
};
