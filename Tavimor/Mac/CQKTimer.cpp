#include "CQKTimer.h"

#include <glib.h>

std::unique_ptr<IQKTimer> IQKTimer::Create(QKTimerHandler handler, void* parameter)
{
    return std::make_unique<CQKTimer>(handler, parameter);
}

CQKTimer::CQKTimer() = default;

CQKTimer::CQKTimer(QKTimerHandler handler, void* parameter)
    : m_handler(handler), m_parameter(parameter)
{
}

CQKTimer::~CQKTimer()
{
    Stop();
}

void*& CQKTimer::ParamObject()
{
    return m_parameter;
}

void* const& CQKTimer::ParamObject() const
{
    return m_parameter;
}

bool CQKTimer::Start(int milliseconds, bool repeat)
{
    // A restart replaces the running period, so the old one never fires.
    Stop();
    if (m_handler == nullptr || milliseconds <= 0)
        return false;
    m_repeat = repeat;
    m_source = g_timeout_source_new(static_cast<guint>(milliseconds));
    g_source_set_callback(m_source, reinterpret_cast<GSourceFunc>(&CQKTimer::OnFire), this, nullptr);
    GMainContext* context = g_main_context_ref_thread_default();
    g_source_attach(m_source, context);
    g_main_context_unref(context);
    return true;
}

void CQKTimer::Stop()
{
    if (m_source == nullptr)
        return;
    GSource* source = m_source;
    m_source = nullptr;
    g_source_destroy(source);
    g_source_unref(source);
}

int CQKTimer::OnFire(void* data)
{
    auto* timer = static_cast<CQKTimer*>(data);
    // The main loop keeps the firing source alive while it dispatches, so
    // it can be asked afterwards whether the handler stopped, restarted or
    // deleted the timer; the timer itself may be gone by then.
    GSource* firing = g_main_current_source();
    if (!timer->m_repeat) {
        GSource* source = timer->m_source;
        timer->m_source = nullptr;
        g_source_unref(source);
        timer->m_handler(timer);
        return G_SOURCE_REMOVE;
    }
    timer->m_handler(timer);
    return g_source_is_destroyed(firing) ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
}
