#pragma once
// The steps of a print job, and the page-count queries (answered in the
// page field).

#include "CQKNotification.h"

class IGYGraphics;

enum EQKPrintCommand : QKLong {
    qkPrintBeginDocument = 0,
    qkPrintEndDocument = 1,
    qkPrintBeginPage = 2,
    qkPrintEndPage = 3,
    qkPrintPage = 4,
    qkPrintGetMaxPages = 5,
    qkPrintGetPreviewStartPage = 6,
};

class CQKNotificationPrint : public CQKNotification {
    QK_DECLARE_RTTI(CQKNotificationPrint);

public:
    CQKNotificationPrint(EQKPrintCommand command, QKLong page, IGYGraphics* graphics)
        : CQKNotification(0), m_Command(command), m_Page(page), m_Graphics(graphics)
    {
    }

    EQKPrintCommand m_Command;
    QKLong m_Page;
    IGYGraphics* m_Graphics;
};
