#pragma once
// The timer over the GLib main loop: each period is a timeout source in the
// thread-default main context of the thread that calls Start.

#include "IQKTimer.h"

struct _GSource;

class CQKTimer : public IQKTimer
{
public:
    // No handler: Start answers false and nothing ever fires.
    CQKTimer();
    CQKTimer(QKTimerHandler handler, void* parameter);
    // Stops first, so no source can call the handler with a dead timer.
    ~CQKTimer() override;
    CQKTimer(const CQKTimer&) = delete;
    CQKTimer& operator=(const CQKTimer&) = delete;

    void*& ParamObject() override;
    void* const& ParamObject() const override;
    bool Start(int milliseconds, bool repeat) override;
    void Stop() override;

    bool IsRunning() const { return m_source != nullptr; }

private:
    static int OnFire(void* data);

    QKTimerHandler m_handler = nullptr;
    void* m_parameter = nullptr;
    _GSource* m_source = nullptr;
    bool m_repeat = false;
};
