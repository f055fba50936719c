#pragma once
// The inner messages: what a zone (or a drawing) tells its own listeners,
// its owner drawing first of all, synchronously and only for the length of
// the call that sends them. Every message carries the sender first.

#include "CQKNotification.h"
#include "TQKPoint.h"
#include "TQKSize.h"

class CQKDActiveZone;
class CQKDClicableActiveZone;
class CQKDDrawing;

class CQKDInnerMessage : public CQKNotification {
    QK_DECLARE_RTTI(CQKDInnerMessage);

public:
    CQKDInnerMessage() : CQKNotification(0) {}
};

// A zone and a point; the base of the geometry messages.
class CQKDInnerMessageAZ : public CQKDInnerMessage {
    QK_DECLARE_RTTI(CQKDInnerMessageAZ);

public:
    CQKDInnerMessageAZ(CQKDActiveZone* zone, double x, double y) : m_zone(zone), m_point(x, y) {}

    CQKDActiveZone* GetZone() const { return m_zone; }
    TQKPoint<double> GetPoint() const { return m_point; }

private:
    CQKDActiveZone* m_zone;
    TQKPoint<double> m_point;
};

// The zone moved by (dx, dy): the displacement, not a position.
class CQKDInnerMessageAZChangeOrigin : public CQKDInnerMessageAZ {
    QK_DECLARE_RTTI(CQKDInnerMessageAZChangeOrigin);

public:
    CQKDInnerMessageAZChangeOrigin(CQKDActiveZone* zone, double dx, double dy) : CQKDInnerMessageAZ(zone, dx, dy) {}

    TQKPoint<double> GetOffset() const { return GetPoint(); }
};

// The zone's size changed by (dw, dh).
class CQKDInnerMessageAZChangeSize : public CQKDInnerMessageAZ {
    QK_DECLARE_RTTI(CQKDInnerMessageAZChangeSize);

public:
    CQKDInnerMessageAZChangeSize(CQKDActiveZone* zone, double dw, double dh) : CQKDInnerMessageAZ(zone, dw, dh) {}

    TQKSize<double> GetChange() const { return TQKSize<double>(GetPoint().x, GetPoint().y); }
};

// The zone turned to a new angle (radians).
class CQKDInnerMessageAZChangeAngle : public CQKDInnerMessageAZ {
    QK_DECLARE_RTTI(CQKDInnerMessageAZChangeAngle);

public:
    CQKDInnerMessageAZChangeAngle(CQKDActiveZone* zone, double angle)
        : CQKDInnerMessageAZ(zone, 0.0, 0.0), m_angle(angle)
    {
    }

    double GetAngle() const { return m_angle; }

private:
    double m_angle;
};

// A clickable zone was clicked.
class CQKDInnerMessageClickZone : public CQKDInnerMessage {
    QK_DECLARE_RTTI(CQKDInnerMessageClickZone);

public:
    explicit CQKDInnerMessageClickZone(CQKDActiveZone* zone) : m_zone(zone) {}

    CQKDActiveZone* GetZone() const { return m_zone; }

private:
    CQKDActiveZone* m_zone;
};

// A text zone was clicked or double-clicked at a point relative to it.
class CQKDInnerMessageTextZone : public CQKDInnerMessage {
    QK_DECLARE_RTTI(CQKDInnerMessageTextZone);

public:
    CQKDInnerMessageTextZone(CQKDActiveZone* zone, TQKPoint<double> point, bool doubleClick)
        : m_zone(zone), m_point(point), m_doubleClick(doubleClick)
    {
    }

    CQKDActiveZone* GetZone() const { return m_zone; }
    TQKPoint<double> GetPoint() const { return m_point; }
    bool IsDoubleClick() const { return m_doubleClick; }

private:
    CQKDActiveZone* m_zone;
    TQKPoint<double> m_point;
    bool m_doubleClick;
};

// A drawing was shown or hidden.
class CQKDInnerMessageChangeVisible : public CQKDInnerMessage {
    QK_DECLARE_RTTI(CQKDInnerMessageChangeVisible);

public:
    explicit CQKDInnerMessageChangeVisible(CQKDDrawing* drawing) : m_drawing(drawing) {}

    CQKDDrawing* GetDrawing() const { return m_drawing; }

private:
    CQKDDrawing* m_drawing;
};

// A drawing is being deleted.
class CQKDInnerMessageDeleteDrawing : public CQKDInnerMessage {
    QK_DECLARE_RTTI(CQKDInnerMessageDeleteDrawing);

public:
    explicit CQKDInnerMessageDeleteDrawing(CQKDDrawing* drawing) : m_drawing(drawing) {}

    CQKDDrawing* GetDrawing() const { return m_drawing; }

private:
    CQKDDrawing* m_drawing;
};
