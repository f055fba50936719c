#pragma once
// A document's share of the style presets for tests: the undo manager, the
// document draw kernel, the background-picture list and the preset manager,
// made the way the document makes them (the manager inside the undo group
// of its initialisation).

#include "CKQStylePresetManager.h"
#include "CKQVozuDevDrawKernel.h"
#include "CQKArch.h"
#include "CQKStateUndoManager.h"
#include "CVJImageList.h"
#include "FrameworkClassRecords.h"
#include "GYBMContext.h"
#include "IQKMemoryFile.h"
#include "QKDStyle.h"
#include "QKDStyleAttribColor.h"
#include "QKDStyleAttribRect.h"
#include "QKDStyleAttribVariant.h"
#include "QKDStyleManager.h"

#include <memory>
#include <string>

namespace preset_test {

class PresetDocument {
public:
    explicit PresetDocument(const std::wstring& themePath = {}, bool initialise = true)
        : m_kernel(Registered(&m_undo))
    {
        m_kernel.InitDrawKernel();
        m_undo.BeginGroup(nullptr);
        m_presets = std::make_unique<CKQStylePresetManager>(&m_kernel, &m_pictures);
        if (initialise) m_presets->InitDefaultPreset(themePath);
        m_undo.EndGroup();
    }

    CKQStylePresetManager& Presets() { return *m_presets; }
    CKQVozuDevDrawKernel& Kernel() { return m_kernel; }
    CQKStateUndoManager& Undo() { return m_undo; }
    CVJImageList& Pictures() { return m_pictures; }

    // One undo step, as every command of the document is.
    template <class Change>
    auto Step(Change&& change)
    {
        m_undo.BeginGroup(nullptr);
        auto result = change(*m_presets);
        m_undo.EndGroup();
        return result;
    }

    // Live styles of the kernel's style list.
    std::size_t StyleCount() const { return m_kernel.GetStyleManager()->GetStyles().size(); }
    std::size_t ObjectCount() const { return m_kernel.GetObjectManager()->GetObjectCount(); }

private:
    static CQKStateUndoManager* Registered(CQKStateUndoManager* undo)
    {
        RegisterFrameworkClassRecords();
        return undo;
    }

    CQKStateUndoManager m_undo;
    CKQVozuDevDrawKernel m_kernel;
    CVJImageList m_pictures{true, 0};
    std::unique_ptr<CKQStylePresetManager> m_presets;
};

inline std::string BytesOf(CQKArch& archive)
{
    IQKMemoryFile* memory = archive.GetMemoryFile();
    return std::string(static_cast<const char*>(memory->GetBuffer()), memory->GetLength());
}

// A style attribute's own value, as text, so one table can name every kind.
inline std::wstring OwnValue(CQKDStyle* style, int attribute)
{
    CQKDStyleAttrib* attrib = style->GetAttribIn(static_cast<EQKDStyleAttribID>(attribute), true, false);
    if (attrib == nullptr) return L"-";
    if (auto* colour = dynamic_cast<CQKDStyleAttribColor*>(attrib)) {
        const GY_ARGB argb = colour->GetValue().GetARGB();
        return L"argb(" + std::to_wstring(argb.alpha) + L"," + std::to_wstring(argb.red) + L"," +
               std::to_wstring(argb.green) + L"," + std::to_wstring(argb.blue) + L")";
    }
    if (auto* rect = dynamic_cast<CQKDStyleAttribRect*>(attrib)) {
        const TQKRect<double> r = rect->GetValue();
        return L"rect(" + std::to_wstring(static_cast<int>(r.left)) + L"," + std::to_wstring(static_cast<int>(r.top)) +
               L"," + std::to_wstring(static_cast<int>(r.right)) + L"," + std::to_wstring(static_cast<int>(r.bottom)) + L")";
    }
    if (auto* variant = dynamic_cast<CQKDStyleAttribVariant*>(attrib)) {
        const CQKVariant value = variant->GetValue();
        if (value.GetType() == CQKVariant::vtText) return value.AsText();
        return std::to_wstring(value.AsInteger());
    }
    return L"?";
}

}  // namespace preset_test
