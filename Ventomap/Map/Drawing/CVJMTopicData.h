#pragma once
// The text of one topic as the in-place editors see it: reads and writes
// the topic's task name (RTF). An undoable object with no state of its own,
// so a topic brought back by undo gets its editor data back too.

#include <functional>
#include <string>

#include "CQKInplaceEditBaseData.h"
#include "CQKStateUndoObject.h"
#include "CQKStateUndoObjectData.h"

class IKQBranch;

class CVJMTopicDataProp : public CQKStateUndoObjectData {
public:
    bool equal(CQKStateUndoObjectData const* /*other*/) const override { return true; }
    void assign(CQKStateUndoObjectData const* /*other*/) override {}
};

class CVJMTopicData : public CQKInplaceEditBaseData, public CQKStateUndoObject {
public:
    CVJMTopicData(CQKStateUndoManager* undo, IKQBranch* topic) : CQKStateUndoObject(undo), m_pTopic(topic) {}
    // The undo manager destroys what a cancelled transaction registered:
    // the owner hears of it, so it never frees the object a second time.
    ~CVJMTopicData() override
    {
        if (m_onGone)
            m_onGone(this);
    }
    void SetGoneHandler(std::function<void(CVJMTopicData*)> onGone) { m_onGone = std::move(onGone); }

    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CVJMTopicDataProp; }
    IKQBranch* GetTopic() const { return m_pTopic; }
    std::wstring GetTopicText() const;
    void SetTopicText(std::wstring text);

private:
    IKQBranch* m_pTopic;
    std::function<void(CVJMTopicData*)> m_onGone;
};
