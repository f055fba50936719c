/*
 * Builds the version line by replacing the first "%s" as plain text; no other format sign is
 * interpreted.
 */
#include "KQVersionText.h"

std::string KQVersionText(std::string format, const std::string& version)
{
    const std::size_t at = format.find("%s");
    return at == std::string::npos ? format + " " + version : format.replace(at, 2, version);
}
