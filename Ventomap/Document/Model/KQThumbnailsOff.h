#pragma once
// Keeps a page's thumbnail from being marked for redrawing by every update
// of a long change, and marks it once at the end unless it was kept so
// before.

#include "CKQVozuDevViewController.h"

class KQThumbnailsOff {
public:
    explicit KQThumbnailsOff(CKQVozuDevViewController* controller)
        : m_controller(controller), m_wasOff(controller != nullptr && controller->SetNotUpdateThumbnail(true))
    {
    }
    ~KQThumbnailsOff()
    {
        if (m_controller == nullptr)
            return;
        m_controller->SetNotUpdateThumbnail(m_wasOff);
        if (!m_wasOff)
            m_controller->UpdateThumbnail();
    }
    KQThumbnailsOff(KQThumbnailsOff const&) = delete;
    KQThumbnailsOff& operator=(KQThumbnailsOff const&) = delete;

private:
    CKQVozuDevViewController* m_controller;
    bool m_wasOff;
};
