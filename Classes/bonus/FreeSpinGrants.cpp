// The grants, read from the features table.
#include "bonus/FreeSpinGrants.h"

#include "data/DataCenter.h"

int32_t FreeSpinGrants::granted()
{
    return DataCenter::getInst()->getFeatures().freeSpinsGranted;
}

int32_t FreeSpinGrants::allLamps()
{
    return DataCenter::getInst()->getFeatures().freeSpinsAllLamps;
}
