/*
 * Owns the outlines through a map, so a pointer handed out stays good until its ID is deleted or
 * the map is cleared.
 */
#include "GYVectorFormatManager.h"

GYVectorFormat* GYVectorFormatManager::GetVectorFormat(int id) const
{
    auto const found = m_formats.find(id);
    return found != m_formats.end() ? found->second.get() : nullptr;
}

GYVectorFormat* GYVectorFormatManager::CreateVectorFormat(int id)
{
    // Indexing inserts a null entry for a new ID, which is filled below.
    std::unique_ptr<GYVectorFormat>& format = m_formats[id];
    if (!format)
        format = std::make_unique<GYVectorFormat>();
    return format.get();
}

void GYVectorFormatManager::DeleteVectorFormat(int id)
{
    m_formats.erase(id);
}

void GYVectorFormatManager::DeleteAllVectorFormat()
{
    m_formats.clear();
}
