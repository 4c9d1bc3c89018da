// The loaded level's shape, read from its tables.
#include "SimLevelShape.h"

#include "data/DataCenter.h"

// The level must be loaded first, as the pointer is used unchecked. The grid comes from its
// tables, the last two flags from the options; a doubleUpTo of 0 means no gambling.
SSimLevelShape SSimLevelShape::ofLoadedLevel(const SSimOptions& options)
{
    const LevelData* level = DataCenter::getInst()->getLevelData();
    SSimLevelShape shape;
    shape.level = level->getCurLevel();
    shape.rows = level->getRowNumber();
    shape.columns = level->getColNumber();
    shape.lines = level->getLineNumber();
    shape.falling = level->getSlotType() == LevelData::kSlotFall;
    shape.doublesUp = options.doubleUpTo > 0;
    shape.buysExtraBalls = options.extraBalls;
    return shape;
}
