#pragma once
// The drawing of a relation between two topics: a connector from one topic
// drawing to another. Its curve, handles and painting come with the
// relation work; here it has its identity, its ends and its part in the
// topics' lists, so that topics, stores and the draw manager can hold it.

#include "QKDConnector.h"

class CKQRelationDrawing : public CQKDConnector {
    QK_DECLARE_RTTI(CKQRelationDrawing);

public:
    explicit CKQRelationDrawing(Context* context) : CQKDConnector(context) {}
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new CKQRelationDrawing(context); }
};
