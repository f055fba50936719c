#pragma once
// The hyperlink list of a map document: at most one link per topic. It
// turns a task's hyperlink text into the link string a document stores and
// back: text, CR, kind, CR, save mode, CR LF.

#include "IVJMultiHyperLink.h"
#include "KQHyperLink.h"

#include <memory>
#include <string>

class CKQSingleHyperLink : public IVJMultiHyperLink {
public:
    CKQSingleHyperLink() = default;
    CKQSingleHyperLink(CKQSingleHyperLink const&) = delete;
    CKQSingleHyperLink& operator=(CKQSingleHyperLink const&) = delete;

    int Count() override { return m_pLink ? 1 : 0; }
    CKQHyperLink* GetByIdx(int nIndex) override { return nIndex == 0 ? m_pLink.get() : nullptr; }
    void SetByIdx(int nIndex, CKQHyperLink const& link) override;
    void Add(CKQHyperLink const& link) override;
    void Delete(int nIndex) override;
    bool LoadString(std::wstring sText) override;
    std::wstring MakeString() const override;
    void LoadFromSave(std::wstring const& sText) override;
    std::wstring MakeForSave() const override;

    // The link string of one link; empty for a link without text.
    static std::wstring MakeLinkString(CKQHyperLink const& link);

private:
    std::unique_ptr<CKQHyperLink> m_pLink;
};
