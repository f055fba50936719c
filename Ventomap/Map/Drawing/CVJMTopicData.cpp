/*
 * Passes topic text to and from the branch's task, looked up afresh on each call.
 */
#include "CVJMTopicData.h"

#include "IKJTask.h"
#include "IKQBranch.h"

std::wstring CVJMTopicData::GetTopicText() const
{
    IKJTask* task = m_pTopic != nullptr ? m_pTopic->GetTask() : nullptr;
    return task != nullptr ? task->GetName() : std::wstring();
}

void CVJMTopicData::SetTopicText(std::wstring text)
{
    // Without a branch or task, the text is dropped silently.
    if (IKJTask* task = m_pTopic != nullptr ? m_pTopic->GetTask() : nullptr)
        task->SetName(text);
}
