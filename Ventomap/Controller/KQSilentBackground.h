#pragma once
// Silences a page's background painter for the life of the scope, so a map
// rendered over a background that is already painted does not paint it
// again; the page's own painter comes back also when the rendering throws.

#include "QKDDrawManager.h"

class KQSilentBackground {
public:
    explicit KQSilentBackground(CQKDDrawManager* drawManager)
        : m_drawManager(drawManager), m_previous(drawManager->GetBackgroundListener())
    {
        m_drawManager->SetBackgroundListener(&m_silent);
    }
    ~KQSilentBackground() { m_drawManager->SetBackgroundListener(m_previous); }
    KQSilentBackground(KQSilentBackground const&) = delete;
    KQSilentBackground& operator=(KQSilentBackground const&) = delete;

private:
    class Nothing : public IQKDBackgroundDrawListener {
    public:
        void OnDKDrawBackground(IGYGraphics* /*graphics*/, TQKRect<double> const& /*area*/,
                                TQKRect<double>& /*frame*/) override
        {
        }
    };

    Nothing m_silent;
    CQKDDrawManager* m_drawManager;
    IQKDBackgroundDrawListener* m_previous;
};
