// The sword pieces' count, its place in the profile, and the award of a piece.
#include "bonus/SwordGame.h"

#include "base/PlayCounters.h"
#include "base/ZKSceneTools.h"
#include "bonus/SwordGameView.h"
#include "bonus/WheelGame.h"
#include "core/GameScreenServices.h"
#include "data/SettingsKeys.h"
#include "slot/ZKTools.h"

#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"

namespace {

constexpr eng::Vec2 kOutlinePos{985.f, 150.f};

} // namespace

int32_t SwordGame::storedPieces()
{
    const eng::SettingsStore& store = eng::SettingsStore::current();
    const double stored = store.getDouble(SettingsKeys::kSwordPieces, 0.0);
    // The range tests come first, so the cast to int32_t only ever sees 0 to 10; casting back and
    // comparing then turns away fractions such as 3.5.
    if (stored >= 0.0 && stored <= kPieceCount && stored == static_cast<double>(static_cast<int32_t>(stored)))
        return static_cast<int32_t>(stored);
    // The negated test sends NaN to 0 along with the negatives. Otherwise 12 becomes 10 and 3.7 is
    // cut to 3.
    const int32_t nearest = !(stored > 0.0) ? 0 : (stored > kPieceCount ? kPieceCount : static_cast<int32_t>(stored));
    eng::logMessage(eng::LogLevel::Warning, "sword: the profile holds %f pieces; read as %d",
                    static_cast<double>(stored), static_cast<int>(nearest));
    return nearest;
}

void SwordGame::show(GameScreenServices* holder)
{
    // Read before the null test, so the count is right for the rules even when there is no screen
    // to draw on.
    loadPieces();
    if (!holder) {
        link.clear();
        return;
    }
    auto* outline = new SwordGameView();
    outline->initView(*holder);
    outline->showCollected(pieceNum);
    holder->getScreenNode()->addChild(outline);
    outline->setPosition(kOutlinePos);
    link.attach(outline, holder);
}

void SwordGame::loadPieces()
{
    pieceNum = storedPieces();
}

bool SwordGame::drawsPiece() const
{
    // The odds lengthen as the sword fills: 1 in 6 with no piece, 1 in 33 with nine.
    return ZKTools::randomInt(1, pieceOdds()) == 1;
}

bool SwordGame::addPiece()
{
    if (isCollectAll()) return false;
    pieceNum += 1;
    ZKSceneTools::saveInt(SettingsKeys::kSwordPieces, pieceNum);
    PlayCounters::getInst()->note(EPlayedFeature::SwordPieces);
    return true;
}

bool SwordGame::gainSwordPiece()
{
    SwordGameView* outline = link.view();
    // The outline is tested before addPiece, because addPiece saves at once: the other order would
    // store a piece that has no flight to release the waiting flow.
    if (!outline || !addPiece()) return false;
    // addPiece has already raised the count, so the third piece has index 2.
    outline->gainSwordPiece(pieceNum - 1);
    return true;
}

void SwordGame::clearSword()
{
    pieceNum = 0;
    ZKSceneTools::saveInt(SettingsKeys::kSwordPieces, 0);
    if (SwordGameView* outline = link.view()) outline->clearSword();
}

void SwordGame::takeUpCompleteSword()
{
    // Only the pictures are emptied here; pieceNum and the profile keep ten until clearSword of
    // this class runs, so a sword left again before that is still complete.
    if (!isCollectAll()) return;
    if (SwordGameView* outline = link.view()) outline->clearSword();
    if (GameScreenServices* screen = link.screen()) WheelGame::getInst()->startGame(*screen, true);
}
