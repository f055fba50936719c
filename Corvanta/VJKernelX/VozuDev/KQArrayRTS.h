#pragma once
// The list of pooled rich-text services: it owns each service it holds and
// deletes them with itself.

#include "IQKRichTextService.h"

#include <cstddef>
#include <memory>
#include <vector>

class CKQArrayRTS {
public:
    // Takes the service over; null is kept as an empty slot.
    void PushItem(IQKRichTextService* pService) { m_aServices.emplace_back(pService); }
    std::size_t GetSize() const { return m_aServices.size(); }
    IQKRichTextService* GetItemAt(std::size_t nIndex) const { return m_aServices.at(nIndex).get(); }
    // Puts another service in a slot, deleting the one it held.
    void ReplaceItemAt(std::size_t nIndex, IQKRichTextService* pService) { m_aServices.at(nIndex).reset(pService); }
    void Clear() { m_aServices.clear(); }

private:
    std::vector<std::unique_ptr<IQKRichTextService>> m_aServices;
};
