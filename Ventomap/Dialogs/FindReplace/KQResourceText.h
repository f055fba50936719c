#pragma once
// The resource field of a task as the task information pane shows and
// writes it: the names of the task's resources joined by ";". Writing a
// text back assigns the task the resources it names (a name no resource
// bears makes a new work resource) and takes it off those it no longer
// names; resources are never deleted and names compare exactly.

#include <string>
#include <vector>

class IQKKernel;
class IKJTask;

namespace resource_text {

// Empty without assignments.
std::wstring MakeResourceString(IQKKernel& kernel, IKJTask& task);
// Every piece between ";" (empty ones and blanks kept); a trailing ";"
// adds nothing.
std::vector<std::wstring> String2Array(std::wstring const& text);
// Call inside a kernel update.
void ParseResourceString(IQKKernel& kernel, std::wstring const& text, IKJTask& task);

}  // namespace resource_text
