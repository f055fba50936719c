#pragma once
// The path objects of a recorded picture, one group per pen width, and the
// picture's logical bounds computed from them: geometry without the pen's
// width, texts as the rectangle their laid-out text occupies, rasters as
// their placed rectangle. The vector drawing rebuilds them after every
// recording, copy, load and resize and sizes itself from the bounds.

#include <memory>
#include <optional>
#include <vector>

#include "CGYFont.h"
#include "IQKDPath.h"
#include "QKDVectorFormat.h"

class IQKDTextMeasurer;
class IQKDVectorStyle;

class CQKDVectorPaths {
public:
    // The paths of one pen width.
    struct CPenSizePaths {
        explicit CPenSizePaths(double width, IQKDTextMeasurer const* measurer);
        IQKDPath& AddFilledPath();

        double width;
        // Filled, non-zero winding.
        std::unique_ptr<IQKDPath> textAndRaster;
        // Not filled, even-odd.
        std::unique_ptr<IQKDPath> outline;
        // One per filled geometry, even-odd.
        std::vector<std::unique_ptr<IQKDPath>> filled;

    private:
        IQKDTextMeasurer const* m_measurer;
    };

    // Texts are measured with the measurer (the graphics library's layout
    // when null), which must outlive the paths.
    explicit CQKDVectorPaths(IQKDTextMeasurer const* measurer = nullptr);

    // Throws the groups away and builds them again from the picture; pen
    // widths and the text font that objects lack come from the style.
    void Build(CQKDVectorFormat const& picture, IQKDVectorStyle const& style);
    bool IsBuilt() const { return m_built; }
    // (0, 0, 0, 0) for a picture without paths.
    TQKRect<double> const& GetLogicBounds() const;
    std::vector<std::unique_ptr<CPenSizePaths>> const& GetGroups() const { return m_groups; }

private:
    CPenSizePaths& FindPenPath(double width);
    void AddGeometry(CQKDVectorFormat const& picture, CQKDVectorFormat::ShapeRange const& geometry,
                     CPenSizePaths& group);
    void AddString(CQKDVectorFormat const& picture, CQKDVectorFormat::ShapeRange const& shape,
                   IQKDVectorStyle const& style);
    void AddRaster(CQKDVectorFormat const& picture, CQKDVectorFormat::ShapeRange const& shape);
    TQKRect<double> CountLogicBounds() const;

    IQKDTextMeasurer const* m_measurer;
    std::vector<std::unique_ptr<CPenSizePaths>> m_groups;
    double m_currentPenWidth = 0.0;
    std::optional<CGYFont> m_defaultFont;
    bool m_built = false;
    mutable bool m_boundsValid = false;
    mutable TQKRect<double> m_bounds;
};
