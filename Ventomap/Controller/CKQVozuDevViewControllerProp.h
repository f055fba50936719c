#pragma once
// The undoable record of a page's controller: which drawing shows which
// topic and relation, what is attached to a topic, whose own style a style
// object is, the attributes a topic sets itself, the page's preset and its
// colour. Undo and redo switch them together with the kernel objects they
// refer to.

#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "CQKStateUndoObjectData.h"
#include "EQKDStyleAttribID.h"
#include "GY_COLOR.h"
#include "TQKPoint.h"
#include "TQKSharedMap.h"

class CKQRelationDrawing;
class CQKDStyle;
class IKQBranch;
class IKQBranchPos;
class IKQRelationPos;
class IKQTopicDrawing;
class IQKDDrawing;

class CKQVozuDevViewControllerProp : public CQKStateUndoObjectDataT<CKQVozuDevViewControllerProp> {
public:
    CKQVozuDevViewControllerProp() { m_backgroundColor.SetColorRGB(GY_ARGB{0, 255, 255, 255}); }

    // Every topic of the page: the first write of a step copies the
    // record, and its copy shares the entries it leaves alone.
    TQKSharedMap<IKQBranchPos*, IKQTopicDrawing*> m_topicDrawings;
    std::map<IKQRelationPos*, CKQRelationDrawing*> m_relationDrawings;
    std::map<IQKDDrawing*, IKQBranchPos*> m_drawingOwners;
    std::map<IKQBranchPos*, std::pair<std::vector<IQKDDrawing*>, TQKPoint<double>>> m_attachedDrawings;
    std::map<CQKDStyle*, IKQBranch*> m_styleOwners;
    std::map<IKQBranchPos*, std::vector<EQKDStyleAttribID>> m_ownAttributes;
    int m_nPresetID = -1;
    GY_COLOR m_backgroundColor;

    auto Fields() const
    {
        return std::tie(m_topicDrawings, m_relationDrawings, m_drawingOwners, m_attachedDrawings, m_styleOwners,
                        m_ownAttributes, m_nPresetID, m_backgroundColor);
    }
};
