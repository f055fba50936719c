/*
 * Starts the manager with the neutral file type and version.
 */
#include "CQKSerializationManager.h"

CQKSerializationManager::CQKSerializationManager()
{
    SetApplicationFileType(kDefaultFileType);
    SetWriteVersion(kDefaultVersion);
}
