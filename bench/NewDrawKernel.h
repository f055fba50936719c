#pragma once
// A fresh drawing space for the drawing-kernel benchmarks, the framework's
// class records registered once per process.

#include <memory>

#include "FrameworkClassRecords.h"
#include "QKDrawKernel.h"

inline std::unique_ptr<CQKDrawKernel> NewDrawKernel()
{
    static bool const registered = (RegisterFrameworkClassRecords(), true);
    (void)registered;
    auto kernel = std::make_unique<CQKDrawKernel>(nullptr);
    kernel->InitDrawKernel();
    return kernel;
}
