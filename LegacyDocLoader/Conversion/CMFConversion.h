#pragma once
// The converter of an opened older document into exchange records: one
// inner vector of page roots per page, appended to the caller's outer
// vector. Each main idea of a page becomes a root with its branches and
// connected objects below it; ownerless branches and plain objects hang on
// the page's first root; relation lines become relations between the
// records of their two ends.
//
// The converter owns what it made (inner vectors, records, and the
// bitmaps records point at) until it is destroyed. The document must
// outlive the conversion only: ReleaseDocument forgets it and clears every
// record's source pointer, which would dangle once the document is gone.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CDocProperties;
class CGroup;
class CPageData;
class CPaint;
class CText;
class GYBMContext;
struct VORE_CENTRAL_TOPIC;
struct VORE_RELATION;
struct VORE_TOPIC;

class CMFConversion {
public:
    using Page = std::vector<VORE_TOPIC*>;
    using Pages = std::vector<Page*>;

    // The display's resolution assumed when the caller gives none.
    static constexpr double kDefaultDpi = 72.0;

    // output: the caller's outer vector (borrowed); dpi: the display's
    // dots per inch (not finite or not positive: 72).
    CMFConversion(CDocProperties* properties, Pages* output, double dpi);
    // Frees every record, inner vector and bitmap made, and takes the
    // inner vectors out of the caller's vector while it is still known.
    ~CMFConversion();
    CMFConversion(CMFConversion const&) = delete;
    CMFConversion& operator=(CMFConversion const&) = delete;

    // Pixels per tenth of a millimetre for a display of that many dots per
    // inch (whole dots, as the display reports them).
    static double ScaleOfDpi(double dpi);
    double GetScale() const { return m_dScaleX; }

    void ProcessAll();
    void ProcessPage(CPageData* page);
    // Fills topic from paint and builds its sub-topic tree.
    void BuildTopicTree(VORE_TOPIC* topic, CPaint* paint);
    void ConvertPaintToTopic(CPaint* paint, VORE_TOPIC* topic);
    void SaveDocumentInfo(VORE_CENTRAL_TOPIC* root);
    void ConvertRelations();
    void SetRelationStyle(CPaint const* line, VORE_RELATION& relation) const;
    // The record made from paint on the page being converted, or null.
    VORE_TOPIC* FindTopicByPaint(CPaint const* paint) const;

    // Forgets the document and the records' source pointers; the caller's
    // vector stays known until ForgetOutput.
    void ReleaseDocument();
    // The caller's vector is gone: the destructor leaves it alone.
    void ForgetOutput() { m_pOutput = nullptr; }

private:
    void SetArrangmentAndOrdering(CPaint* paint, VORE_TOPIC* topic) const;
    void SetIcons(CPaint* paint, VORE_TOPIC* topic) const;
    void SetFontProperties(CText const* text, VORE_TOPIC* topic) const;
    static void SetTextAlignment(CText const* text, VORE_TOPIC* topic);
    static void SetHyperLink(CPaint* paint, VORE_TOPIC* topic);
    static void SetTaskInfo(CPaint* paint, VORE_TOPIC* topic);
    static void SetCoordinates(CPaint* paint, VORE_TOPIC* topic);
    void ConvertShape(CPaint* paint, VORE_TOPIC* topic);
    static void SetMargins(CPaint* paint, VORE_TOPIC* topic);
    void SetColors(CPaint* paint, VORE_TOPIC* topic) const;
    static void SetShapeLayout(CPaint* paint, VORE_TOPIC* topic);
    void ConvertToVectorFormat(CPaint* paint, VORE_TOPIC* topic);
    // A bitmap of the paint's picture, kept by the converter; null when
    // none could be made.
    GYBMContext* KeepBitmap(CPaint* paint);
    std::uint32_t Palette(int index) const;
    // A new record of paint below parent (null: a root), registered as the
    // paint's record; null when the paint already has one.
    VORE_TOPIC* NewTopic(VORE_TOPIC* parent, CPaint* paint);
    void Register(CPaint* paint, VORE_TOPIC* topic);

    CDocProperties* m_pDocProperties;
    Pages* m_pOutput;
    std::vector<std::unique_ptr<Page>> m_pages;
    std::vector<CPaint*> m_arRelationPaints;
    // Every record of the page being converted, by the paint it came from.
    std::unordered_map<CPaint const*, VORE_TOPIC*> m_topicsByPaint;
    std::vector<std::unique_ptr<GYBMContext>> m_bitmaps;
    double m_dScaleX;
    double m_dScaleY;
};
