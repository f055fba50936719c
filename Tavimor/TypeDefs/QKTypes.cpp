#include "QKTypes.h"
