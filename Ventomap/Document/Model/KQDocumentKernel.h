#pragma once
// The managers of a document kernel that the document object walks.

class CKJProjectManager;
class CKQBranchManager;
class IQKKernel;
class IQKKernelProperty;

CKJProjectManager* KQProjectManagerOf(IQKKernel* kernel);
CKQBranchManager* KQBranchManagerOf(IQKKernel* kernel);
IQKKernelProperty* KQPropertiesOf(IQKKernel* kernel);
