#pragma once
// The in-place editor of rich texts: it reads and writes a Data object
// (derived from CQKInplaceEditBaseData) through a getter and a setter and
// edits the text in the rich-text service, whose key reports it listens to.

#include <memory>
#include <string>

#include "CQKCustomInplaceEdit.h"
#include "CQKInplaceEditBaseData.h"
#include "CQKListener.h"
#include "CQKRichTextNotificationMessage.h"
#include "CQKSubstrateInplaceEdit.h"
#include "CQKView.h"
#include "IQKRichTextService.h"

class CQKDDrawManager;

template <class Data>
class CQKRichTextInplaceEdit : public CQKCustomInplaceEdit, public CQKListener {
public:
    using Getter = std::wstring (Data::*)();
    using ConstGetter = std::wstring (Data::*)() const;
    using Setter = void (Data::*)(std::wstring);

    // The owner is the view the editor shows over (when it is one).
    static CQKRichTextInplaceEdit* Create(CQKBroadcaster* owner, Getter getter, Setter setter, bool createEditor,
                                          bool transparent)
    {
        return new CQKRichTextInplaceEdit(owner, getter, setter, createEditor, transparent);
    }
    static CQKRichTextInplaceEdit* Create(CQKBroadcaster* owner, ConstGetter getter, Setter setter, bool createEditor,
                                          bool transparent)
    {
        return new CQKRichTextInplaceEdit(owner, getter, setter, createEditor, transparent);
    }

    CQKRichTextInplaceEdit(CQKBroadcaster* owner, Getter getter, Setter setter, bool createEditor, bool transparent)
        : m_getter(getter),
          m_setter(setter),
          m_service(IQKRichTextService::Create(QKRttiCast<CQKView>(owner), createEditor, transparent, false))
    {
        if (m_service)
            m_service->AddListener(this);
    }
    CQKRichTextInplaceEdit(CQKBroadcaster* owner, ConstGetter getter, Setter setter, bool createEditor,
                           bool transparent)
        : CQKRichTextInplaceEdit(owner, static_cast<Getter>(nullptr), setter, createEditor, transparent)
    {
        m_constGetter = getter;
    }

    ~CQKRichTextInplaceEdit() override
    {
        // Unlinked before the service goes, so it never calls a dying editor.
        if (m_service)
            m_service->RemoveListener(this);
    }

    void SetFont_(CGYFont* /*font*/) override {}
    void SetPreferredWidth(double width) override
    {
        if (m_service)
            m_service->SetPrefferedWidth(width);
    }
    void ShowEditor(TQKRect<double>& rect, unsigned firstChar) override
    {
        if (m_service)
            m_service->ShowEditor(rect, firstChar);
    }
    void ShowEditor(TQKRect<double>& rect, TQKPoint<double> caret) override
    {
        if (!m_service)
            return;
        m_service->ShowEditor(static_cast<TQKRect<double> const&>(rect), static_cast<IQKView*>(nullptr));
        m_service->SetCaretByPos(static_cast<int>(caret.x), static_cast<int>(caret.y));
    }
    void HideEditor() override
    {
        if (m_service)
            m_service->HideEditor();
    }
    void OnBeforeHide() override
    {
        if (m_service)
            m_service->OnBeforeHide();
    }
    void OnAfterHide() override
    {
        if (m_service)
            m_service->OnAfterHide();
    }
    void DataToControl() override
    {
        if (Data* data = TypedData(); data != nullptr && m_service)
            m_service->SetText(m_constGetter != nullptr ? (data->*m_constGetter)() : (data->*m_getter)());
    }
    void ControlToData() override
    {
        if (Data* data = TypedData(); data != nullptr && m_service)
            (data->*m_setter)(m_service->GetText(m_bRTF));
    }
    bool SelText(int start, int end) override
    {
        if (m_service)
            m_service->SetSel(start, end);
        return true;
    }

    // Key reports of the service; answers 0 so the service's other
    // listeners (the host's draw manager) hear them too.
    QKLong OnNotify(CQKBroadcaster const* /*source*/, CQKNotification* n) override
    {
        auto* message = QKRttiCast<CQKRichTextNotificationMessage>(n);
        if (message != nullptr && message->GetID() != CQKRichTextNotificationMessage::kNotKeyID)
            DoKeyPressIE(static_cast<int>(message->GetSecond()), static_cast<int>(message->GetFirst()));
        return 0;
    }
    virtual void SetScrollOwner(CQKDDrawManager* /*owner*/) {}
    // Losing the focus commits.
    virtual void OnRichTextKillFocus() { DoPostEdit(); }

    IQKRichTextService* GetService() const { return m_service.get(); }

    // Read the text back as RTF (true) or plain text.
    bool m_bRTF = false;

private:
    Data* TypedData() const { return dynamic_cast<Data*>(GetData()); }

    Getter m_getter;
    ConstGetter m_constGetter = nullptr;
    Setter m_setter;
    std::unique_ptr<IQKRichTextService> m_service;
};
