/*
 * Keeps an elliptical arc as a normalised box with a start and a sweep, and scales the box to draw
 * and hit-test it. The point test, the crossing count and the rectangle test each work out a
 * direction on the whole ellipse and leave it to IsAngleInArc to say whether that direction
 * belongs to the arc. These directions are parameter angles, taken after the ellipse is scaled to
 * a circle, so they can be compared with the stored start and sweep even when the box is not
 * square.
 */
#include "QKDShapeArc.h"

#include <cmath>
#include <numbers>

#include "CQKArch.h"
#include "IGYGraphics.h"

QK_IMPLEMENT_RTTI(CQKDShapeArc, CQKDShape)

namespace {

constexpr double kArcTurn = 2.0 * std::numbers::pi;
// Directions computed from atan2 and acos land a few ulps off an arc's
// exact end; they are still on the arc.
constexpr double kArcAngleSlack = 1e-9;

}  // namespace

void CQKDShapeArc::Serialize(CQKArch* archive)
{
    CQKDShape::Serialize(archive);
    // The order of the six values is the stored format, so the writing and the reading branch must
    // change together.
    if (archive->IsStoring()) {
        CQKDShapeArcProp const& a = Read<CQKDShapeArcProp>();
        *archive << a.m_rect.left << a.m_rect.top << a.m_rect.right << a.m_rect.bottom << a.m_start << a.m_sweep;
        return;
    }
    if (auto* a = Write<CQKDShapeArcProp>())
        *archive >> a->m_rect.left >> a->m_rect.top >> a->m_rect.right >> a->m_rect.bottom >> a->m_start >>
            a->m_sweep;
}

void CQKDShapeArc::AddToPath(IGYGraphics* graphics, double sx, double sy) const
{
    if (graphics == nullptr)
        return;
    CQKDShapeArcProp const& a = Read<CQKDShapeArcProp>();
    graphics->AddArc(sx * a.m_rect.left, sy * a.m_rect.top, sx * a.m_rect.Width(), sy * a.m_rect.Height(), a.m_start,
                     a.m_sweep);
}

CQKDShape* CQKDShapeArc::Clone() const
{
    auto* copy = dynamic_cast<CQKDShapeArc*>(CreateSibling(&class_CQKDShapeArc));
    if (copy != nullptr)
        copy->SetArc(GetRect(), GetStart(), GetSweep());
    return copy;
}

bool CQKDShapeArc::IsAngleInArc(double angle) const
{
    double start = GetStart();
    double sweep = GetSweep();
    if (!std::isfinite(angle) || !std::isfinite(start) || !std::isfinite(sweep))
        return false;
    if (std::abs(sweep) >= kArcTurn)
        return true;
    // A backward sweep becomes the same arc walked forward: start 0.5 with sweep -1 turns into
    // start -0.5 with sweep 1, and the angle 0.2 then has offset 0.7 and is on the arc.
    if (sweep < 0.0) {
        start += sweep;
        sweep = -sweep;
    }
    double offset = std::fmod(angle - start, kArcTurn);
    if (offset < 0.0)
        offset += kArcTurn;
    // The second test catches a direction a rounding step before the start, whose offset has
    // wrapped to almost a whole turn.
    return offset <= sweep + kArcAngleSlack || offset >= kArcTurn - kArcAngleSlack;
}

bool CQKDShapeArc::PtOnShape(TQKPoint<double> const& p, double sx, double sy, double tolerance) const
{
    TQKRect<double> const r = GetRect();
    double const w = sx * r.Width();
    double const h = sy * r.Height();
    TQKPoint<double> const c(sx * (r.left + r.right) / 2.0, sy * (r.top + r.bottom) / 2.0);
    // Dividing by height and width turns the page direction into the ellipse's parameter angle,
    // which the cosine and sine below need to find the point on the outline.
    double const theta = std::atan2((p.y - c.y) / h, (p.x - c.x) / w);
    if (!IsAngleInArc(theta))
        return false;
    double const dx = p.x - (c.x + 0.5 * w * std::cos(theta));
    double const dy = p.y - (c.y + 0.5 * h * std::sin(theta));
    // The factor 0.25 halves the tolerance inside the square: a tolerance of 20 accepts squared
    // distances below 100, so points less than 10 units away.
    return dx * dx + dy * dy < tolerance * tolerance * 0.25;
}

int CQKDShapeArc::GetIntersectionsCount(TQKPoint<double> const& p, double sx, double sy) const
{
    TQKRect<double> const r = GetRect();
    TQKPoint<double> const q(p.x / sx, p.y / sy);
    // Written as a negation so that a NaN coordinate also leaves here with no crossing.
    if (!(q.y >= r.top && q.y <= r.bottom))
        return 0;
    double const cx = (r.left + r.right) / 2.0;
    double const v = 2.0 * (q.y - (r.top + r.bottom) / 2.0) / r.Height();
    // On the unit circle height v meets the outline at plus and minus u: v = 0.6 gives u = 0.8, so
    // the crossings lie 0.8 half-widths either side of the centre. The clamp keeps rounding at the
    // top and bottom from giving a negative root.
    double const u = std::sqrt(std::max(0.0, 1.0 - v * v));
    double const k = u * r.Width() / 2.0;
    // The crossings' own parameter angles on the ellipse (right, then left).
    double const right = std::atan2(v, u);
    double const left = std::atan2(v, -u);
    int count = 0;
    if (IsAngleInArc(right) && cx + k <= q.x)
        ++count;
    if (IsAngleInArc(left) && cx - k <= q.x)
        ++count;
    return count;
}

bool CQKDShapeArc::RectOnShape(TQKRect<double> const& rect, TQKRect<double> const& bounds) const
{
    TQKRect<double> const r = GetRect();
    double const sx = bounds.Width();
    double const sy = bounds.Height();
    double const rx = 0.5 * sx * r.Width();
    double const ry = 0.5 * sy * r.Height();
    double const cx = bounds.left + sx * (r.left + r.right) / 2.0;
    double const cy = bounds.top + sy * (r.top + r.bottom) / 2.0;
    // In the frame where the arc's ellipse is the unit circle, each edge of
    // the rectangle is a segment; its meeting points with the circle are on
    // the arc when their direction is.
    auto unit = [&](double x, double y) { return TQKPoint<double>((x - cx) / rx, (y - cy) / ry); };
    TQKPoint<double> const corners[] = {unit(rect.left, rect.top), unit(rect.right, rect.top),
                                        unit(rect.right, rect.bottom), unit(rect.left, rect.bottom)};
    for (int i = 0; i < 4; ++i) {
        TQKPoint<double> const a = corners[i];
        TQKPoint<double> const b = corners[(i + 1) % 4];
        double const dx = b.x - a.x;
        double const dy = b.y - a.y;
        double const qa = dx * dx + dy * dy;
        double const qb = 2.0 * (a.x * dx + a.y * dy);
        double const qc = a.x * a.x + a.y * a.y - 1.0;
        double const disc = qb * qb - 4.0 * qa * qc;
        // An edge without length has no direction to solve for, and a negative discriminant means
        // that the edge's line misses the ellipse. Both negations reject NaN as well.
        if (!(qa > 0.0) || !(disc >= 0.0))
            continue;
        double const root = std::sqrt(disc);
        for (double s : {(-qb - root) / (2.0 * qa), (-qb + root) / (2.0 * qa)}) {
            if (s >= 0.0 && s <= 1.0 && IsAngleInArc(std::atan2(a.y + s * dy, a.x + s * dx)))
                return true;
        }
    }
    return false;
}

CQKDShapeArc* CQKDShapeArc::SetArc(TQKRect<double> const& rect, double start, double sweep)
{
    if (auto* a = Write<CQKDShapeArcProp>()) {
        a->m_rect = rect;
        a->m_rect.Normalize();
        a->m_start = start;
        a->m_sweep = sweep;
    }
    return this;
}

CQKDShapeArc* CQKDShapeArc::SetArc(double x, double y, double w, double h, double start, double sweep)
{
    return SetArc(TQKRect<double>(x, y, x + w, y + h), start, sweep);
}
