#pragma once
// The shape outlines of a document by integer ID: the document fills it
// with the default topic shapes, the mind-map drawing looks them up.

#include <map>
#include <memory>

#include "GYVectorFormat.h"

class GYVectorFormatManager {
public:
    GYVectorFormatManager() = default;
    GYVectorFormatManager(GYVectorFormatManager const&) = delete;
    GYVectorFormatManager& operator=(GYVectorFormatManager const&) = delete;

    // Null when the ID holds none.
    GYVectorFormat* GetVectorFormat(int id) const;
    // The outline under the ID, made empty when there is none.
    GYVectorFormat* CreateVectorFormat(int id);
    void DeleteVectorFormat(int id);
    void DeleteAllVectorFormat();

private:
    std::map<int, std::unique_ptr<GYVectorFormat>> m_formats;
};
