/*
 * Autosaves the registered documents from one shared timer. When autosave is enabled, adding the
 * first document starts the timer; removing the last one stops it. Each tick first asks an
 * optional callback whether the model may be entered, then autosaves the documents modified since
 * their last autosave. Documents point back to the controller, and that pointer is cleared when
 * they leave or the controller is destroyed.
 */
#include "CQKApplicationAutosaveController.h"

#include "CQKDocument.h"
#include "IQKTimer.h"

#include <algorithm>
#include <limits>

CQKApplicationAutosaveController::CQKApplicationAutosaveController()
    : m_timer(IQKTimer::Create(&CQKApplicationAutosaveController::Tick, this))
{
}

CQKApplicationAutosaveController::~CQKApplicationAutosaveController()
{
    // Documents may outlive the controller, so their owner pointers are cleared before they would
    // dangle.
    for (CQKDocument* document : m_documents)
        if (document != nullptr)
            document->SetAutosaveOwner(nullptr);
}

CQKApplicationAutosaveController& CQKApplicationAutosaveController::GetSharedApplicationAutosaveController()
{
    static CQKApplicationAutosaveController controller;
    return controller;
}

void CQKApplicationAutosaveController::Tick(IQKTimer* timer)
{
    static_cast<CQKApplicationAutosaveController*>(timer->ParamObject())->OnTick();
}

void CQKApplicationAutosaveController::OnTick()
{
    // A refused tick is dropped, not queued; the documents keep their marks and a later tick picks
    // them up.
    if (m_mayEnterModel && !m_mayEnterModel())
        return;
    if (m_enabled && m_interval > 0)
        AutosaveAllDocuments();
}

void CQKApplicationAutosaveController::StartTimer()
{
    // An interval of 0 is no autosave, never a timer that fires at every
    // turn of the main loop.
    if (m_interval <= 0) {
        StopTimer();
        return;
    }
    // The timer takes int milliseconds, so seconds are capped before the multiplication: with a
    // 32-bit int the cap is 2147483, and 2147483000 still fits.
    constexpr QKLong kMaxSeconds = std::numeric_limits<int>::max() / 1000;
    int const milliseconds = std::min(m_interval, kMaxSeconds) * 1000;
    m_timerRunning = m_timer && m_timer->Start(milliseconds, true);
}

void CQKApplicationAutosaveController::StopTimer()
{
    if (m_timer)
        m_timer->Stop();
    m_timerRunning = false;
}

void CQKApplicationAutosaveController::SetEnabled(bool on)
{
    m_enabled = on;
    if (on)
        StartTimer();
    else
        StopTimer();
}

void CQKApplicationAutosaveController::SetAutosaveInterval(QKLong seconds)
{
    m_interval = std::max<QKLong>(seconds, 0);
    // A running timer is restarted to take up the new interval, and an interval of 0 stops it.
    // After such a stop a positive interval starts it again, provided autosave is on and a
    // document is registered.
    if (m_timerRunning || (m_enabled && m_interval > 0 && !m_documents.empty()))
        StartTimer();
}

void CQKApplicationAutosaveController::SetFolderPath(wchar_t const* path)
{
    if (path == nullptr)
        m_folderPath.reset();
    else
        m_folderPath = path;
}

void CQKApplicationAutosaveController::AddDocument(CQKDocument* document)
{
    if (document == nullptr)
        return;
    // Tested before the push, while an empty list still means that this is the first document.
    if (m_enabled && m_documents.empty())
        StartTimer();
    m_documents.push_back(document);
    document->SetAutosaveOwner(this);
}

void CQKApplicationAutosaveController::RemoveDocument(CQKDocument* document)
{
    if (document == nullptr)
        return;
    auto const found = std::find(m_documents.begin(), m_documents.end(), document);
    if (found == m_documents.end())
        return;
    m_documents.erase(found);
    // AddDocument does not filter duplicates, so a document can be listed twice; its owner stays
    // set until the last entry goes.
    if (std::find(m_documents.begin(), m_documents.end(), document) == m_documents.end())
        document->SetAutosaveOwner(nullptr);
    if (m_documents.empty())
        StopTimer();
}

void CQKApplicationAutosaveController::AutosaveAllDocuments()
{
    // By index: a document's autosave may register or remove documents.
    for (std::size_t i = 0; i < m_documents.size(); ++i) {
        CQKDocument* document = m_documents[i];
        if (document != nullptr && document->IsModifiedAfterAutosave())
            document->Autosave();
    }
}
