#include "CKQClipartManager.h"

void CKQClipartManager::Initialize() {}
