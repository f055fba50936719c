#pragma once
// The document's text outline import (format code 10): the file read
// whole into memory and decoded there, its records built into new pages
// of the kernel. Nothing is written anywhere and nothing is run.

#include <optional>
#include <string>
#include <vector>

class IKJProject;
class IQKKernel;

// The pages made, in order; none (and nothing added) when the file cannot
// be read or there is no kernel to read into.
std::optional<std::vector<IKJProject*>> KQImportTextOutline(IQKKernel* kernel, std::wstring const& path,
                                                           int outlineType);
