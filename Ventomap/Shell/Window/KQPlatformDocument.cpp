#include "KQPlatformDocument.h"

#include "CKQDocument.h"
#include "KQDocumentController.h"
#include "KQDocumentWindow.h"
#include "WindowStrings.h"

namespace kq_platform_document {

// The first topic's place on a new page.
constexpr double kNewPageTopic = 250.0;

}  // namespace kq_platform_document

KQPlatformDocument::KQPlatformDocument()
    : m_open([] { return new KQDocumentController; }), m_untitledName(WindowString(EWindowString::Untitled))
{
}

KQPlatformDocument::~KQPlatformDocument()
{
    m_window.reset();
}

KQDocumentController* KQPlatformDocument::Controller() const
{
    return dynamic_cast<KQDocumentController*>(Document().GetController());
}

bool KQPlatformDocument::MakeNewMap()
{
    CKQDocument& document = Document();
    if (document.AddPage(TQKPoint<double>(kq_platform_document::kNewPageTopic, kq_platform_document::kNewPageTopic)) ==
        nullptr)
        return false;
    // A new map starts with nothing to undo and nothing to save.
    document.SetModified(false);
    return true;
}

void KQPlatformDocument::SetCanonicalPath(std::wstring path)
{
    m_canonicalPath = std::move(path);
    Document().SetPathFileName(m_canonicalPath.empty() ? nullptr : m_canonicalPath.c_str());
}

std::wstring KQPlatformDocument::DisplayName() const
{
    if (m_canonicalPath.empty())
        return m_untitledName;
    std::size_t const slash = m_canonicalPath.find_last_of(L'/');
    std::wstring name = slash == std::wstring::npos ? m_canonicalPath : m_canonicalPath.substr(slash + 1);
    if (std::size_t const dot = name.find_last_of(L'.'); dot != std::wstring::npos && dot > 0)
        name.erase(dot);
    return name;
}

KQDocumentWindow& KQPlatformDocument::MakeWindow()
{
    if (!m_window)
        m_window = std::make_unique<KQDocumentWindow>(*this);
    return *m_window;
}

void KQPlatformDocument::CloseWindow()
{
    m_window.reset();
}
