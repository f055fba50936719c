#pragma once
// The data of the hyperlink dialog (dialog 5): the first selected topic's
// link, one field per kind of target, the kind chosen, and whether file and
// folder paths are kept relative to the document or absolute.

#include <string>

#include "CQKDlgData.h"

// The dialog's kinds of link, in the order of its type pop-up.
enum KQHyperLinkTypeData : int {
    kHyperLinkTypeURL = 0,
    kHyperLinkTypeTopic = 1,
    kHyperLinkTypeFile = 2,
    kHyperLinkTypeFolder = 3,
    kHyperLinkTypeEMail = 4,
    kHyperLinkTypeNone = 5,
};

enum KQStoreMode : int {
    kStoreRelative = 0,
    kStoreAbsolute = 1,
};

class CKQHyperLinkDlgData : public CQKDlgData {
public:
    enum EField {
        kURL = 0,
        kTopicID = 1,
        kFile = 2,
        kFolder = 3,
        kEMail = 4,
        kStoreMode = 5,
        kTopicPath = 6,
        kLinkType = 7,
    };

    CKQHyperLinkDlgData() { Init(); }

    // Every field but the topic path back to its default, without telling
    // anyone.
    void Init()
    {
        m_URL.Init(std::wstring());
        m_TopicID.Init(-1);
        m_File.Init(std::wstring());
        m_Folder.Init(std::wstring());
        m_StoreMode.Init(kStoreRelative);
        m_EMail.Init(std::wstring());
        m_LinkType.Init(kHyperLinkTypeNone);
    }

    void SetURL(std::wstring const& value, EValueState state) { m_URL.Set(value, state); }
    void SetTopicID(int value, EValueState state) { m_TopicID.Set(value, state); }
    void SetTopicPath(std::wstring const& value, EValueState state) { m_TopicPath.Set(value, state); }
    void SetFile(std::wstring const& value, EValueState state) { m_File.Set(value, state); }
    void SetFolder(std::wstring const& value, EValueState state) { m_Folder.Set(value, state); }
    void SetStoreMode(KQStoreMode value, EValueState state) { m_StoreMode.Set(value, state); }
    void SetEMail(std::wstring const& value, EValueState state) { m_EMail.Set(value, state); }
    void SetLinkType(KQHyperLinkTypeData value, EValueState state) { m_LinkType.Set(value, state); }

    CQKValueStateT<std::wstring, kURL> m_URL;
    // The task ID of the linked topic (or page); -1 for none.
    CQKValueStateT<int, kTopicID> m_TopicID;
    // The linked topic's path as it is shown.
    CQKValueStateT<std::wstring, kTopicPath> m_TopicPath;
    CQKValueStateT<std::wstring, kFile> m_File;
    CQKValueStateT<std::wstring, kFolder> m_Folder;
    CQKValueStateT<KQStoreMode, kStoreMode> m_StoreMode;
    CQKValueStateT<std::wstring, kEMail> m_EMail;
    CQKValueStateT<KQHyperLinkTypeData, kLinkType> m_LinkType;
};
