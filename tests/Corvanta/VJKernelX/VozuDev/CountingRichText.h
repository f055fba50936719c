#pragma once
// A rich-text factory for tests that counts the services it makes and the
// texts they are given; it answers plain text as the text with "{\rtf1 "
// and its closing brace taken off. The counts are process-wide, as the
// kernel's pool of services is: a test installs the factory, resets the
// counts, and at its end removes the factory and empties the pool.

#include "IQKRichTextService.h"
#include "KQTempRTS.h"

#include <string>

namespace kernel_test {

struct RichTextCounts {
    int made = 0;
    int texts = 0;
};

inline RichTextCounts& CountsOfRichText()
{
    static RichTextCounts counts;
    return counts;
}

class CountingRichText : public IQKRichTextService {
public:
    void SetPrefferedWidth(double) override {}
    void ShowEditor(TQKRect<double> const&, IQKView*) override {}
    void ShowEditor(TQKRect<double>&, unsigned) override {}
    void HideEditor() override {}
    void OnBeforeHide() override {}
    void OnAfterHide() override {}
    void SetText(std::wstring const& text) override
    {
        ++CountsOfRichText().texts;
        m_text = text;
    }
    std::wstring GetText(bool rtf) override
    {
        std::wstring const prefix = L"{\\rtf1 ";
        if (rtf || m_text.rfind(prefix, 0) != 0 || m_text.empty() || m_text.back() != L'}')
            return m_text;
        return m_text.substr(prefix.size(), m_text.size() - prefix.size() - 1);
    }
    void SetCaretByPos(int, int) override {}
    void SetSel(int, int) override {}

    static IQKRichTextService* Make(CQKView*, bool, bool, bool)
    {
        ++CountsOfRichText().made;
        return new CountingRichText;
    }

private:
    std::wstring m_text;
};

// Installs the counting factory for a scope, over an empty pool.
class CountingRichTextScope {
public:
    CountingRichTextScope()
    {
        CKQTempRTS::ClearPool();
        IQKRichTextService::SetFactory(&CountingRichText::Make);
        CountsOfRichText() = {};
    }
    ~CountingRichTextScope()
    {
        IQKRichTextService::SetFactory(nullptr);
        CKQTempRTS::ClearPool();
    }
    CountingRichTextScope(CountingRichTextScope const&) = delete;
    CountingRichTextScope& operator=(CountingRichTextScope const&) = delete;
};

}  // namespace kernel_test
