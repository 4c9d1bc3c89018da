// The ball game's landing table and its measurement on the game's board.
#include "SimBallGame.h"

#include "app/GameApp.h"
#include "bonus/FreeBonusGame.h"
#include "SimFormats.h"
#include "slot/ZKTools.h"

#include "engine/render/Image.h"

#include <cmath>

namespace {

constexpr uint32_t kMillion = 1'000'000;
// A ball that has not landed after this long is a fault of the board, not of the table.
constexpr int kMostSteps = 60 * 60;

// The radius a picture of the game gives its body: half its width.
bool radiusOf(const std::string& assetsDir, const char* picture, float& radius, std::string& error)
{
    eng::Image image;
    const std::string path = assetsDir + "/" + picture;
    if (!eng::loadImageFile(path, image) || image.empty()) {
        error = "cannot read the picture " + path;
        return false;
    }
    radius = static_cast<float>(image.width) / 2.f;
    return true;
}

} // namespace

// Walks the table slot by slot and lets the last slot take whatever remains. A draw of 300000 is
// past slot 0's 171839, leaves 128161, and falls inside slot 1's 180658, so the ball lands in slot
// 1; draws from 755734 up reach the last slot.
int drawBallSlot()
{
    static const ZKRandomRange perMillion(0, kMillion - 1);
    uint32_t draw = static_cast<uint32_t>(perMillion.draw());
    for (int slot = 0; slot < BallBoard::kSlotCount - 1; ++slot) {
        const uint32_t odds = kBallSlotsPerMillion[static_cast<size_t>(slot)];
        if (draw < odds) return slot;
        // Taking off the odds of the slot just passed lets the next comparison use that slot's own
        // share instead of a running sum.
        draw -= odds;
    }
    return BallBoard::kSlotCount - 1;
}

bool measureBallSlots(uint64_t balls, long seed, const std::string& assetsDir, BallSlotCounts& landed,
                      std::string& error)
{
    // Both pictures are read before anything else is touched, so a failure here leaves `landed`
    // and the generator as they were.
    float ballRadius = 0.f;
    float pegRadius = 0.f;
    if (!radiusOf(assetsDir, "freebonus/bonus_ball.png", ballRadius, error) ||
        !radiusOf(assetsDir, "freebonus/bonus_gem.png", pegRadius, error))
        return false;
    BallBoard board(GameApp::kDesignWidth, GameApp::kDesignHeight);
    for (int index = 0; index < BallBoard::kPegCount; ++index) board.addPeg(BallBoard::pegPosition(index), pegRadius, nullptr);
    landed = {};
    // This reseeds the process-wide game generator, so whatever draws from it afterwards continues
    // from this sequence.
    GameRandom::seed(seed);
    for (uint64_t ball = 0; ball < balls; ++ball) {
        // Drawn in a statement of its own because C++ does not fix the order in which arguments
        // are evaluated; x before bounciness keeps a seed's results repeatable.
        const float x = static_cast<float>(GameRandom::drawUnit()) * board.getWidth();
        board.dropBall(x, ballRadius, BallBoard::drawRestitution(), nullptr);
        BallBoard::Landing landing;
        int steps = 0;
        while (!board.takeLanding(landing)) {
            // A ball gets 3600 advances; the 3601st attempt gives up, leaving in `landed` the
            // balls counted so far.
            if (++steps > kMostSteps) {
                error = "a ball dropped at " + std::to_string(x) + " never landed";
                return false;
            }
            board.advance(BallBoard::kStepSeconds);
        }
        ++landed[static_cast<size_t>(landing.slot)];
    }
    return true;
}

// Sums (landed - expected)² / expected over the slots. With a million balls, 172839 landings in
// slot 0 are 1000 off the expected 171839 and add about 5.82. With no balls at all the result is
// 0.
double ballOddsChiSquare(const BallSlotCounts& landed)
{
    uint64_t balls = 0;
    for (const uint64_t count : landed) balls += count;
    double chiSquare = 0.0;
    for (size_t slot = 0; slot < landed.size(); ++slot) {
        const double expected = static_cast<double>(balls) * kBallSlotsPerMillion[slot] / kMillion;
        const double off = static_cast<double>(landed[slot]) - expected;
        // A slot the table says never takes a ball, and that took one, cannot fit.
        if (expected <= 0.0) {
            // An infinite result lies above any bound, and returning here avoids the division by
            // zero below.
            if (landed[slot] > 0) return HUGE_VAL;
            continue;
        }
        chiSquare += off * off / expected;
    }
    return chiSquare;
}

void writeBallOddsReport(std::FILE* out, const BallSlotCounts& landed, ESimFormat format)
{
    uint64_t balls = 0;
    for (const uint64_t count : landed) balls += count;
    const double chiSquare = ballOddsChiSquare(landed);
    const auto perMillion = [balls](uint64_t count) {
        // An empty measurement prints 0 per million rather than the NaN of 0 / 0.
        return balls > 0 ? static_cast<double>(count) * kMillion / static_cast<double>(balls) : 0.0;
    };
    if (format == ESimFormat::Text) {
        std::fprintf(out, "ball game landing table, %llu balls dropped on the board\n", static_cast<unsigned long long>(balls));
        std::fprintf(out, "%-6s %10s %12s %14s %14s\n", "slot", "bet share", "landed", "per million", "kept");
        for (size_t slot = 0; slot < landed.size(); ++slot) {
            std::fprintf(out, "%-6zu %10.2f %12llu %14.0f %14u\n", slot, FreeBonusGame::slotPrize(static_cast<int>(slot), 1.f),
                         static_cast<unsigned long long>(landed[slot]), perMillion(landed[slot]), kBallSlotsPerMillion[slot]);
        }
        std::fprintf(out, "chi-square against the kept table %.2f (it fits below %.2f)\n", chiSquare, kBallOddsChiSquareBound);
        return;
    }
    // Every format other than Text ends up here: three rows for each slot, then one for the fit.
    std::fprintf(out, "section,item,field,value\n");
    for (size_t slot = 0; slot < landed.size(); ++slot) {
        std::fprintf(out, "ball_odds,slot %zu,landed,%llu\n", slot, static_cast<unsigned long long>(landed[slot]));
        std::fprintf(out, "ball_odds,slot %zu,measured_per_million,%s\n", slot, formatCoins(perMillion(landed[slot])).c_str());
        std::fprintf(out, "ball_odds,slot %zu,kept_per_million,%u\n", slot, kBallSlotsPerMillion[slot]);
    }
    std::fprintf(out, "ball_odds,fit,chi_square,%s\n", formatBets(chiSquare).c_str());
}
