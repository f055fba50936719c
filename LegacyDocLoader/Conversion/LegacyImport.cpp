#include "LegacyImport.h"

#include <memory>

#include "CMFConversion.h"
#include "CPlenvarDoc.h"

namespace legacy_import {

namespace {

std::unique_ptr<CMFConversion> g_conversion;
double g_dpi = CMFConversion::kDefaultDpi;

// The converter forgets the document when the import ends, however it
// ends: the records must not point into a deleted document.
class DocumentRelease {
public:
    explicit DocumentRelease(CMFConversion& conversion) : m_conversion(conversion) {}
    ~DocumentRelease() { m_conversion.ReleaseDocument(); }
    DocumentRelease(DocumentRelease const&) = delete;
    DocumentRelease& operator=(DocumentRelease const&) = delete;

private:
    CMFConversion& m_conversion;
};

}  // namespace

int Import(char const* utf8Path, Pages* out)
{
    return ImportWith(utf8Path, out, [](CMFConversion& conversion) { conversion.ProcessAll(); });
}

int ImportWith(char const* utf8Path, Pages* out, std::function<void(CMFConversion&)> const& convert)
{
    if (utf8Path == nullptr || out == nullptr)
        return 0;
    try {
        auto document = std::make_unique<CPlenvarDoc>();
        if (!document->OnOpenDocument(utf8Path))
            return 0;
        if (g_conversion != nullptr) {
            // The caller skipped the shutdown of the last import: its
            // records go, but its vector may be gone too, so it is left
            // alone.
            g_conversion->ForgetOutput();
            g_conversion.reset();
        }
        g_conversion = std::make_unique<CMFConversion>(&document->GetProperties(), out, g_dpi);
        DocumentRelease const release(*g_conversion);
        convert(*g_conversion);
        return 1;
    } catch (...) {
        return 0;
    }
}

void Shutdown()
{
    g_conversion.reset();
}

bool HoldsImport()
{
    return g_conversion != nullptr;
}

void SetDisplayResolution(double dpi)
{
    g_dpi = dpi;
}

}  // namespace legacy_import
