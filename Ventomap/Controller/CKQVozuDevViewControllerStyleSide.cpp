// The topic-properties side of the page refresh as this branch has it: the
// refresh calls these for every topic it adds or updates. The topic
// properties and master styles replace them with the real work.

#include "CKQVozuDevViewController.h"

void CKQVozuDevViewController::ApplyBranchProperty(IKQTopicDrawing* /*drawing*/, IKQBranchPos* /*position*/, int /*mask*/)
{
}

void CKQVozuDevViewController::ApplyGridProperty(CQKGridControlNode* /*node*/, IKQBranchPos* /*position*/, int /*mask*/)
{
}

void CKQVozuDevViewController::UpdateBranchPosMasterStyle(IKQBranchPos* /*position*/, bool /*progress*/, int /*depth*/)
{
}
