// The screen on show, when it is a game screen.
#include "core/GameScreenServices.h"

#include "core/BaseView.h"
#include "core/ViewMgr.h"

GameScreenServices* GameScreenServices::current()
{
    return dynamic_cast<GameScreenServices*>(ViewMgr::getInst()->getCurrentMainView());
}
