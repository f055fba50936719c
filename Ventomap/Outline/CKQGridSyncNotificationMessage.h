#pragma once
// What the outline pane tells its page's view controller: its ID is a sync
// code. Pointers in the first word are valid during the delivery only.

#include "CQKNotificationMessage.h"

enum EKQGridSyncCode : QKLong {
    kKQSyncSelectionChanged = 0,
    kKQSyncRightButtonUp = 1,   // first word: the cell-click record
    kKQSyncClick = 2,           // first word: the cell-click record
    kKQSyncNodeShown = 3,       // first word: the row's index; second: 1 expanded
    kKQSyncMouseOverCell = 4,   // first word: the (row, column) under the mouse
    kKQSyncMouseOverNone = 5,
    kKQSyncTextEdited = 6,
};

class CKQGridSyncNotificationMessage : public CQKNotificationMessage {
    QK_DECLARE_RTTI(CKQGridSyncNotificationMessage);

public:
    CKQGridSyncNotificationMessage(QKLong code, QKParam first, QKParam second)
        : CQKNotificationMessage(code, first, second)
    {
    }
};
