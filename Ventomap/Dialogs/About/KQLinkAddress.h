#pragma once
// The address a link label opens: unchanged when it starts with "h" or "H"
// (a web address with its scheme), else with "http://" in front; empty for
// no address.

#include <string>

std::string KQLinkAddress(const std::string& shown);
