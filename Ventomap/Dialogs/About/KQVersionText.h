#pragma once
// The About box's version line: the format ("Version %s") with the
// project's version in place of "%s", or after it when it has none.

#include <string>

std::string KQVersionText(std::string format, const std::string& version);
