#pragma once
// The cursors of zones, answered by the application's views. Until the
// application installs its own, a default service answers the drawing
// kernel's own cursor numbers.

#include "QKTypes.h"

class IQKDActiveZoneService {
public:
    // Resize sides, as bits.
    static constexpr unsigned kSideLeft = 1;
    static constexpr unsigned kSideRight = 2;
    static constexpr unsigned kSideTop = 4;
    static constexpr unsigned kSideBottom = 8;

    virtual ~IQKDActiveZoneService() = default;

    virtual QKULong GetResizeCursor(unsigned sideBits) const = 0;
    virtual QKULong GetStdCursor() const = 0;

    // The installed service, or the default one.
    static IQKDActiveZoneService& Instance();
    // Null puts the default back; the service stays the caller's.
    static void SetInstance(IQKDActiveZoneService* service);
};

// The kernel's own numbers: 1 over a zone, 2 over a left or right side
// alone, 3 over a top or bottom side and over the corners.
class CQKDDefaultActiveZoneService : public IQKDActiveZoneService {
public:
    QKULong GetResizeCursor(unsigned sideBits) const override;
    QKULong GetStdCursor() const override { return 1; }
};
