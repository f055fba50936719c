// The view notification classes: run-time records and the drag-and-drop
// notification's constructors.

#include "CQKNotificationDragNDrop.h"
#include "CQKNotificationDraw.h"
#include "CQKNotificationKey.h"
#include "CQKNotificationKeyMove.h"
#include "CQKNotificationMouse.h"
#include "CQKNotificationPrint.h"
#include "CQKNotificationScroll.h"
#include "CQKNotificationViewDelegate.h"

// Gives each view notification class its run-time type record under CQKNotification and builds the
// drag-and-drop notification. Every drag constructor passes 0 to the base, stores the command and
// then fills just the payload that its own kind of drag carries. Members missing from an
// initializer list get whatever their declaration in the class provides, so a handler has to look
// at m_Command before it relies on a payload.
QK_IMPLEMENT_RTTI(CQKNotificationDraw, CQKNotification)
QK_IMPLEMENT_RTTI(CQKNotificationPrint, CQKNotification)
QK_IMPLEMENT_RTTI(CQKNotificationKey, CQKNotification)
QK_IMPLEMENT_RTTI(CQKNotificationKeyMove, CQKNotification)
QK_IMPLEMENT_RTTI(CQKNotificationMouse, CQKNotification)
QK_IMPLEMENT_RTTI(CQKNotificationScroll, CQKNotification)
QK_IMPLEMENT_RTTI(CQKNotificationViewDelegate, CQKNotification)
QK_IMPLEMENT_RTTI(CQKNotificationDragNDrop, CQKNotification)

CQKNotificationDragNDrop::CQKNotificationDragNDrop(EQKDragNDropCommand command)
    : CQKNotification(0), m_Command(command)
{
}

CQKNotificationDragNDrop::CQKNotificationDragNDrop(EQKDragNDropCommand command, TQKPoint<double> const& point,
                                                   CQKView* view)
    : CQKNotification(0), m_Command(command), m_Point(point), m_View(view)
{
}

// m_Formats is handed the bare address, with the length kept apart in m_FormatCount. The two must
// be read together, and the caller's array has to stay alive while a handler may look at them.
CQKNotificationDragNDrop::CQKNotificationDragNDrop(EQKDragNDropCommand command, unsigned const* formats,
                                                   unsigned count, TQKPoint<double> const& point, CQKView* view)
    : CQKNotification(0), m_Command(command), m_Formats(formats), m_FormatCount(count), m_Point(point), m_View(view)
{
}

// This list goes into m_AcceptedFormats, not into m_Formats and m_FormatCount, and no point comes
// with it.
CQKNotificationDragNDrop::CQKNotificationDragNDrop(EQKDragNDropCommand command, std::vector<unsigned> const& formats,
                                                   CQKView* view)
    : CQKNotification(0), m_Command(command), m_AcceptedFormats(formats), m_View(view)
{
}

CQKNotificationDragNDrop::CQKNotificationDragNDrop(EQKDragNDropCommand command, GYBMContext const* bitmap,
                                                   TQKPoint<double> const& point, CQKView* view)
    : CQKNotification(0), m_Command(command), m_Point(point), m_Bitmap(bitmap), m_View(view)
{
}

CQKNotificationDragNDrop::CQKNotificationDragNDrop(EQKDragNDropCommand command, std::wstring const& text,
                                                   bool textFlag, TQKPoint<double> const& point, CQKView* view)
    : CQKNotification(0), m_Command(command), m_Point(point), m_Text(text), m_TextFlag(textFlag), m_View(view)
{
}

// m_Data is only meaningful with m_DataSize and m_Format beside it, because a void pointer says
// nothing about length or type.
CQKNotificationDragNDrop::CQKNotificationDragNDrop(EQKDragNDropCommand command, void const* data, QKULong size,
                                                   unsigned format, TQKPoint<double> const& point, CQKView* view)
    : CQKNotification(0),
      m_Command(command),
      m_Format(format),
      m_Point(point),
      m_DataSize(size),
      m_Data(data),
      m_View(view)
{
}
