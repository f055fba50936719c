#include "KJWPCalendarMS.h"

#include "CQKKernelContext.h"

