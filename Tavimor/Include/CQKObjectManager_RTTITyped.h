#pragma once
// The document kernel's object manager: classes are vj_ClassID values,
// written as signed 32-bit integers. Managers are fetched by the type the
// caller wants (an interface or a class) through QKManagerClassID<T>, which
// each kernel specialises for its manager types:
//
//   template <> struct QKManagerClassID<IKJTaskManager> {
//       static constexpr vj_ClassID value = vj_ClassID(0x1006);
//   };

#include "CQKObjectManagerT.h"
#include "vj_ClassID.h"

#include <typeinfo>

template <class T>
struct QKManagerClassID;

class CQKObjectManager_RTTITyped : public CQKObjectManagerT<vj_ClassID> {
public:
    bool IsEq(vj_ClassID a, vj_ClassID b) const override { return a == b; }
    void WriteClassIDType(CQKArch* archive, vj_ClassID classID) override;
    bool ReadClassIDType(CQKArch* archive, vj_ClassID& classID) override;

    // The manager registered for T's class ID as a T; null when there is
    // none or it is not a T.
    template <class T>
    T* GetManager() const
    {
        return GetManager<T>(QKManagerClassID<T>::value);
    }
    template <class T>
    T* GetManager(vj_ClassID classID) const
    {
        Manager* pManager = GetManagerT(classID);
        // Objects ask for their manager on every step of a walk (a layout
        // visits thousands): the manager's exact class answers without the
        // general cast, which searches the class's bases.
        if constexpr (requires(Manager* p) { static_cast<T*>(p); }) {
            if (pManager != nullptr && typeid(*pManager) == typeid(T))
                return static_cast<T*>(pManager);
        }
        return dynamic_cast<T*>(pManager);
    }
};
