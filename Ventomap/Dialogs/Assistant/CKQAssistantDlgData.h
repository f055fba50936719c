#pragma once
// The new-map assistant's choices: the main topics' form and set, a picture
// and the main topic texts. Nothing sets them after construction.

#include <string>
#include <vector>

#include "CQKDlgData.h"

class CKQAssistantDlgData : public CQKDlgData {
public:
    CKQAssistantDlgData()
    {
        m_ImageID.Init(-1);
        m_IsClipartImage.Init(true);
    }

    void SetTopicForm(int value, EValueState state) { m_TopicForm.Set(value, state); }
    void SetImageID(int value, EValueState state) { m_ImageID.Set(value, state); }
    void SetTopicalSet(int value, EValueState state) { m_TopicalSet.Set(value, state); }
    void SetIsClipartImage(bool value, EValueState state) { m_IsClipartImage.Set(value, state); }
    void SetImagePath(const std::wstring& value, EValueState state) { m_ImagePath.Set(value, state); }

    CQKValueStateT<int, 2> m_TopicForm;
    CQKValueStateT<int, 0> m_ImageID;
    CQKValueStateT<int, 3> m_TopicalSet;
    CQKValueStateT<bool, 4> m_IsClipartImage;
    CQKValueStateT<std::wstring, 1> m_ImagePath;
    std::vector<std::wstring> m_MainTopics;
};
